/*
 * Holds the state behind one procedure's body: the locals made so far, the names taken, the lines
 * written, setup lines waiting, references still owed and the counters of enclosing loops.
 * Patterns with {token} placeholders go through Expand, which resolves each token in Token to
 * either a word from the module plan or a variable from Var. Var reuses a local of the same type
 * or makes one in NewLocal, and Setup then queues that local's initialising lines into setup_.
 * Emit writes the queued lines at the indent of the next line, so a local's setup lands just
 * before the first statement that uses it.
 */
#include "body_builder.h"

#include <algorithm>
#include <array>

#include "statement_templates.h"
#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

using namespace std::string_view_literals;

// Name pools per type letter, chosen through Pool.
constexpr std::array kLongs = {"lCount"sv, "lIndex"sv, "lRow"sv,    "lTotal"sv,  "lPos"sv,
                               "lQty"sv,   "lLen"sv,   "lResult"sv, "lStatus"sv, "nItems"sv,
                               "lRet"sv,   "lStart"sv, "lEnd"sv,    "lOffset"sv, "lPage"sv};
constexpr std::array kStrings = {"sName"sv,   "sText"sv,   "sKey"sv,   "sMsg"sv,    "sPath"sv,
                                 "sLine"sv,   "sCode"sv,   "sValue"sv, "sFilter"sv, "sRef"sv,
                                 "sBuffer"sv, "sResult"sv, "sPart"sv,  "sTitle"sv};
constexpr std::array kBooleans = {"bFound"sv, "bOk"sv,    "bDirty"sv,   "bValid"sv,
                                  "bDone"sv,  "bFirst"sv, "bChanged"sv, "bSkip"sv};
constexpr std::array kCurrencies = {"cAmount"sv, "cTax"sv,   "cNet"sv,     "cGross"sv,
                                    "cSum"sv,    "cPrice"sv, "cDiscount"sv};
constexpr std::array kDates = {"dFrom"sv, "dTo"sv,     "dDue"sv,  "dStart"sv,
                               "dEnd"sv,  "dPosted"sv, "dToday"sv};
constexpr std::array kVariants = {"vItem"sv, "vValue"sv, "vData"sv, "vKey"sv, "vRow"sv};
constexpr std::array kRecordsets = {"rs"sv, "rsLines"sv, "rsTotals"sv, "rsLookup"sv};
constexpr std::array kCollections = {"colItems"sv, "colKeys"sv, "colRows"sv, "colErrors"sv};
constexpr std::array kArrays = {"aItems"sv, "aKeys"sv, "aParts"sv, "aLines"sv};
constexpr std::array kCounters = {"i"sv, "j"sv, "iRow"sv, "iCol"sv, "n"sv};
constexpr std::array kFiles = {"iFile"sv, "nFile"sv, "hFile"sv};
constexpr std::array kIntegers = {"iMode"sv, "iAnswer"sv, "iLevel"sv};

// Any letter not listed here gets the variant names.
Words Pool(char type) {
  switch (type) {
    case 'l':
      return kLongs;
    case 's':
      return kStrings;
    case 'b':
      return kBooleans;
    case 'c':
      return kCurrencies;
    case 'd':
      return kDates;
    case 'r':
      return kRecordsets;
    case 'k':
      return kCollections;
    case 'a':
      return kArrays;
    case 'n':
      return kCounters;
    case 'f':
      return kFiles;
    case 'i':
      return kIntegers;
    default:
      break;
  }
  return kVariants;
}

}  // namespace

// The procedure and parameter names are taken first so that new locals never reuse them.
// Parameters become locals with dim false, so Var can pick them like any other local.
BodyBuilder::BodyBuilder(const ModuleScope& scope, const ProcedureSpec& spec, Rng& rng)
    : scope_(scope), spec_(spec), rng_(rng), pending_(spec.references) {
  names_.Take(spec.name);
  for (const Param& param : spec.params) {
    names_.Take(param.name);
    locals_.push_back({param.name, param.type, "", false});
  }
  // References are consumed from the back, so this shuffle sets the order in which they are
  // written.
  rng_.Shuffle(pending_);
}

// Candidates must match the type letter and type name and must not be the avoided name.
std::string BodyBuilder::Var(char type, const std::string& typeName, const std::string& avoid) {
  std::vector<const Local*> candidates;
  for (const Local& local : locals_) {
    if (local.type == type && local.typeName == typeName && local.name != avoid) {
      candidates.push_back(&local);
    }
  }
  // Object and Type variables are always reused when one of the right type exists.
  const bool objectLike = type == 'o' || type == 'u';
  // A procedure has a handful of locals: the more it has, the more it reuses.
  const int fresh = std::max(6, 40 - 5 * static_cast<int>(locals_.size()));
  if (!candidates.empty() && (objectLike || !rng_.Chance(fresh))) {
    return rng_.Pick(candidates)->name;
  }
  // With no candidate, a new local is always made.
  return NewLocal(type, typeName);
}

std::string BodyBuilder::NewLocal(char type, const std::string& typeName) {
  std::string name;
  if (type == 'o' || type == 'u') {
    // The stem is the type letter plus the type name without its first character, for example 'o'
    // with "COrder" gives "oOrder".
    const std::string stem = std::string(1, type) + typeName.substr(1);
    name = names_.Unique(rng_, [&](Rng&) { return stem; });
  } else {
    Words pool = Pool(type);
    name = names_.Unique(rng_, [&](Rng& r) { return std::string(r.Pick(pool)); });
  }
  // The local is pushed before Setup because Setup is handed locals_.back().
  locals_.push_back({name, type, typeName, true});
  Setup(locals_.back());
  return name;
}

void BodyBuilder::Setup(const Local& local) {
  // Only the Recordset branch can grow the vector, through Query, so the object branch below can
  // still read local.typeName.
  const std::string name = local.name;  // the vector may grow below
  switch (local.type) {
    case 'r':
      // The query goes in first because the Open line reads sSql.
      Query();
      setup_.push_back("Set " + name + " = New ADODB.Recordset");
      setup_.push_back(
          name + ".Open sSql, " +
          (scope_.connection.empty() ? "\"DSN=" + scope_.project.name + "\"" : scope_.connection) +
          ", adOpenStatic, adLockReadOnly");
      break;
    case 'k':
      setup_.push_back("Set " + name + " = New Collection");
      break;
    case 'o':
      setup_.push_back("Set " + name + " = New " + local.typeName);
      break;
    case 'a':
      setup_.push_back("ReDim " + name + "(1 To 50)");
      break;
    default:
      break;
  }
}

// The result is not added to locals_, so Var never returns it. Its name is still taken, so no
// later local can clash with it.
Local BodyBuilder::UnusedLocal() {
  static constexpr std::array<char, 6> kTypes = {'l', 's', 'b', 'c', 'd', 'v'};
  const char type = rng_.Pick(std::span<const char>(kTypes));
  Words pool = Pool(type);
  std::string name = names_.Unique(rng_, [&](Rng& r) { return std::string(r.Pick(pool)); });
  return {name, type, "", true};
}

std::string BodyBuilder::Word(std::string_view token) {
  const ModulePlan& module = scope_.project.modules[static_cast<std::size_t>(scope_.module)];
  // COL, TABLE and PHRASE are special; any other word token, "NOUN" included, gives a random noun.
  if (token == "COL") return rng_.Pick(module.columns);
  if (token == "TABLE") return module.table;
  if (token == "PHRASE") return std::string(rng_.Pick(Phrases()));
  return std::string(rng_.Pick(Nouns()));
}

std::string BodyBuilder::Token(std::string_view token, std::map<std::string, std::string>& seen) {
  const std::string key(token);
  // The cache is per Expand call, so a placeholder repeated in one pattern gives the same text
  // each time.
  if (auto it = seen.find(key); it != seen.end()) return it->second;
  // A token that does not start with a lowercase letter is a word, not a variable.
  if (token.empty() || token[0] < 'a' || token[0] > 'z') return seen[key] = Word(token);
  const char type = token[0];
  std::string typeName;
  // Text after a colon is the type name: "o:CFoo" asks for type 'o' with type name "CFoo".
  if (auto colon = token.find(':'); colon != std::string_view::npos) {
    typeName = std::string(token.substr(colon + 1));
  }
  std::string avoid;
  // A digit after the letter, as in "{s2}", asks for a variable other than the one "{s}" got
  // earlier in the same pattern.
  if (token.size() > 1 && token[1] >= '0' && token[1] <= '9') {
    if (auto first = seen.find(std::string(1, type)); first != seen.end()) avoid = first->second;
  }
  return seen[key] = Var(type, typeName, avoid);
}

std::string BodyBuilder::Expand(std::string_view pattern) {
  std::map<std::string, std::string> seen;
  std::string out;
  std::size_t at = 0;
  // Text between placeholders is copied unchanged, and each {...} is replaced through Token.
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('{', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = pattern.find('}', open);
    out.append(pattern.substr(at, open - at));
    out += Token(pattern.substr(open + 1, close - open - 1), seen);
    at = close + 1;
  }
  // The min keeps substr in range after a placeholder that closes the pattern.
  out.append(pattern.substr(std::min(at, pattern.size())));
  return out;
}

std::string BodyBuilder::Counter() {
  // Counters are tried in pool order, skipping any name an enclosing loop is using.
  for (std::string_view name : kCounters) {
    const std::string counter(name);
    if (std::find(activeCounters_.begin(), activeCounters_.end(), counter) !=
        activeCounters_.end()) {
      continue;
    }
    if (std::none_of(locals_.begin(), locals_.end(),
                     [&](const Local& l) { return l.name == counter; })) {
      // A name already taken by something that is not a local is skipped.
      if (!names_.Take(counter)) continue;
      locals_.push_back({counter, 'n', "", true});
    }
    return counter;
  }
  // When every counter name is busy, an ordinary Long variable serves instead.
  return Var('l');
}

void BodyBuilder::Emit(int indent, const std::string& line) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  // Waiting setup lines get the same indent as the line that triggered them, and the queue is
  // emptied.
  for (const std::string& waiting : setup_) body_.push_back(pad + waiting);
  setup_.clear();
  body_.push_back(pad + line);
}

}  // namespace tallowmere::gen
