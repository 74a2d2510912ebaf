/*
 * Writes a VB6 form's designer text and its binary .frx companion. DesignerBuilder writes the form
 * header and properties, then adds controls and frames until the line count nears the target, and
 * closes the form with End. Each control kind comes from a table that also lists its events and
 * the percent chance each gets a handler. Handlers collect in Designer::handlers together with the
 * Form_ events. Picture appends bytes to data and returns a "name.frx":offset reference, which
 * keeps the lines and the binary data in step.
 */
#include "form_designer.h"

#include <array>
#include <cstdio>

#include "name_book.h"
#include "vocabulary.h"

namespace tallowmere::gen {
namespace {

using namespace std::string_view_literals;

// Events and chances pair up by index; chances are percents, and an empty event is skipped.
struct ControlKind {
  std::string_view type;
  std::string_view prefix;
  std::array<std::string_view, 3> events;  // "" when none
  std::array<int, 3> chances;
};

// For example, a TextBox gets a Change handler 50% of the time, KeyPress 25% and LostFocus 15%,
// each decided on its own.
constexpr std::array<ControlKind, 9> kKinds = {{
    {"VB.CommandButton"sv, "cmd"sv, {"Click"sv, ""sv, ""sv}, {100, 0, 0}},
    {"VB.TextBox"sv, "txt"sv, {"Change"sv, "KeyPress"sv, "LostFocus"sv}, {50, 25, 15}},
    {"VB.Label"sv, "lbl"sv, {""sv, ""sv, ""sv}, {0, 0, 0}},
    {"VB.ComboBox"sv, "cbo"sv, {"Click"sv, ""sv, ""sv}, {70, 0, 0}},
    {"VB.ListBox"sv, "lst"sv, {"Click"sv, "DblClick"sv, ""sv}, {50, 40, 0}},
    {"VB.CheckBox"sv, "chk"sv, {"Click"sv, ""sv, ""sv}, {60, 0, 0}},
    {"VB.OptionButton"sv, "opt"sv, {"Click"sv, ""sv, ""sv}, {50, 0, 0}},
    {"VB.Timer"sv, "tmr"sv, {"Timer"sv, ""sv, ""sv}, {100, 0, 0}},
    {"VB.PictureBox"sv, "pic"sv, {""sv, ""sv, ""sv}, {0, 0, 0}},
}};

// Pads the name to 16 columns past the indent, then adds "=   " and the value. Example: indent 3
// with "Left" gives 3 spaces, "Left", 12 more spaces, then "=   120".
std::string Property(int indent, std::string_view name, const std::string& value) {
  std::string line(static_cast<std::size_t>(indent), ' ');
  line += name;
  if (line.size() < static_cast<std::size_t>(indent) + 16) {
    line.resize(static_cast<std::size_t>(indent) + 16, ' ');
  }
  return line + "=   " + value;
}

// Keeps only the low 16 bits, as four uppercase hex digits: offset 300 gives "012C".
std::string Hex4(std::size_t offset) {
  char text[8];
  std::snprintf(text, sizeof text, "%04zX", offset & 0xFFFF);
  return text;
}

class DesignerBuilder {
 public:
  // The form's own name is taken so that no control gets it.
  DesignerBuilder(const ModulePlan& module, Rng& rng) : module_(module), rng_(rng) {
    names_.Take(module.name);
  }
  Designer Build(int lines);

 private:
  void FormProperties();
  void Control(int indent, int& tabIndex);
  void Frame(int indent, int& tabIndex, int children);
  void Font(int indent);
  std::string Picture();
  void AddHandlers(const ControlKind& kind, const std::string& name);

  const ModulePlan& module_;
  Rng& rng_;
  NameBook names_;
  Designer out_;
};

std::string DesignerBuilder::Picture() {
  // The offset is taken before the record is appended, so it points at the record's "lt" marker.
  const std::size_t offset = out_.data.size();
  const int size = rng_.Between(300, 2400);
  // The sv literal keeps both NUL bytes, so the marker is four bytes long.
  out_.data += "lt\0\0"sv;
  for (int i = 0; i < size; ++i) out_.data.push_back(static_cast<char>(rng_.Below(256)));
  return "\"" + module_.name + ".frx\":" + Hex4(offset);
}

// Icon is the first Picture call on a fresh builder, so it always sits at offset 0000.
void DesignerBuilder::FormProperties() {
  auto& l = out_.lines;
  const std::string caption(rng_.Pick(Nouns()));
  l.push_back("VERSION 5.00");
  l.push_back("Begin VB.Form " + module_.name + " ");
  l.push_back(Property(3, "BorderStyle", "3  'Fixed Dialog"));
  l.push_back(
      Property(3, "Caption", "\"" + caption + (rng_.Chance(20) ? " \xE0 r\xE9gler\"" : "\"")));
  // Client height is a multiple of 60 from 1800 to 5400; the width is a multiple of 60 from 3600
  // to 9000.
  l.push_back(Property(3, "ClientHeight", std::to_string(rng_.Between(30, 90) * 60)));
  l.push_back(Property(3, "ClientLeft", "45"));
  l.push_back(Property(3, "ClientTop", "330"));
  l.push_back(Property(3, "ClientWidth", std::to_string(rng_.Between(60, 150) * 60)));
  l.push_back(Property(3, "Icon", Picture()));
  l.push_back(Property(3, "LinkTopic", "\"Form1\""));
  l.push_back(Property(3, "MaxButton", "0   'False"));
  l.push_back(Property(3, "MinButton", "0   'False"));
  l.push_back(Property(3, "ScaleHeight", "4560"));
  l.push_back(Property(3, "ScaleWidth", "6930"));
  l.push_back(Property(3, "ShowInTaskbar", "0   'False"));
  l.push_back(Property(3, "StartUpPosition", "1  'CenterOwner"));
}

void DesignerBuilder::Font(int indent) {
  auto& l = out_.lines;
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  l.push_back(pad + "BeginProperty Font ");
  l.push_back(Property(indent + 3, "Name", "\"MS Sans Serif\""));
  l.push_back(Property(indent + 3, "Size", "8.25"));
  l.push_back(Property(indent + 3, "Charset", "0"));
  // Bold weight 700 is chosen half the time, otherwise normal 400.
  l.push_back(Property(indent + 3, "Weight", rng_.Chance(50) ? "700" : "400"));
  l.push_back(Property(indent + 3, "Underline", "0   'False"));
  l.push_back(Property(indent + 3, "Italic", "0   'False"));
  l.push_back(Property(indent + 3, "Strikethrough", "0   'False"));
  l.push_back(pad + "EndProperty");
}

void DesignerBuilder::AddHandlers(const ControlKind& kind, const std::string& name) {
  for (std::size_t i = 0; i < kind.events.size(); ++i) {
    if (kind.events[i].empty() || !rng_.Chance(kind.chances[i])) continue;
    // Only KeyPress gets a parameter list; every other event gets "()".
    const std::string params = kind.events[i] == "KeyPress" ? "(KeyAscii As Integer)" : "()";
    out_.handlers.push_back({name + "_" + std::string(kind.events[i]), params});
  }
}

void DesignerBuilder::Control(int indent, int& tabIndex) {
  const ControlKind& kind = rng_.Pick(std::span(kKinds));
  // Buttons are named from a verb and every other kind from a noun, after the kind's prefix, and
  // each name is unique within the form.
  const std::string name = names_.Unique(rng_, [&](Rng& r) {
    return std::string(kind.prefix) +
           std::string(kind.prefix == "cmd" ? r.Pick(Verbs()) : r.Pick(Nouns()));
  });
  auto& l = out_.lines;
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  l.push_back(pad + "Begin " + std::string(kind.type) + " " + name + " ");
  if (kind.prefix == "cmd" || kind.prefix == "lbl" || kind.prefix == "chk") {
    // The caption is the name without its three-letter prefix, with "&" in front.
    l.push_back(Property(indent + 3, "Caption", "\"&" + name.substr(3) + "\""));
  }
  if (kind.prefix == "txt" && rng_.Chance(40)) Font(indent + 3);
  if (kind.prefix == "pic") l.push_back(Property(indent + 3, "Picture", Picture()));
  // A Timer gets only an Interval, with no size, position or TabIndex, so tabIndex does not
  // advance for it.
  if (kind.prefix == "tmr") {
    l.push_back(Property(indent + 3, "Interval", "1000"));
  } else {
    // Sizes and positions are multiples of 15.
    l.push_back(Property(indent + 3, "Height", std::to_string(rng_.Between(5, 30) * 15)));
    l.push_back(Property(indent + 3, "Left", std::to_string(rng_.Between(4, 300) * 15)));
    l.push_back(Property(indent + 3, "TabIndex", std::to_string(tabIndex++)));
    l.push_back(Property(indent + 3, "Top", std::to_string(rng_.Between(4, 250) * 15)));
    l.push_back(Property(indent + 3, "Width", std::to_string(rng_.Between(40, 300) * 15)));
  }
  l.push_back(pad + "End");
  AddHandlers(kind, name);
}

void DesignerBuilder::Frame(int indent, int& tabIndex, int children) {
  const std::string name =
      names_.Unique(rng_, [](Rng& r) { return "fra" + std::string(r.Pick(Qualifiers())); });
  auto& l = out_.lines;
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  l.push_back(pad + "Begin VB.Frame " + name + " ");
  l.push_back(Property(indent + 3, "Caption", "\"" + name.substr(3) + "\""));
  l.push_back(Property(indent + 3, "Height", "1575"));
  l.push_back(Property(indent + 3, "Left", "120"));
  // The frame takes its TabIndex before its children, which are indented 3 further.
  l.push_back(Property(indent + 3, "TabIndex", std::to_string(tabIndex++)));
  l.push_back(Property(indent + 3, "Top", "120"));
  l.push_back(Property(indent + 3, "Width", "4335"));
  for (int i = 0; i < children; ++i) Control(indent + 3, tabIndex);
  l.push_back(pad + "End");
}

Designer DesignerBuilder::Build(int lines) {
  FormProperties();
  int tabIndex = 0;
  // The target is at least 30 lines.
  const std::size_t stop = static_cast<std::size_t>(std::max(lines, 30));
  out_.handlers.push_back({"Form_Load", "()"});
  if (rng_.Chance(50)) out_.handlers.push_back({"Form_Unload", "(Cancel As Integer)"});
  if (rng_.Chance(30)) out_.handlers.push_back({"Form_Resize", "()"});
  if (rng_.Chance(15)) {
    out_.handlers.push_back({"Form_QueryUnload", "(Cancel As Integer, UnloadMode As Integer)"});
  }
  // Adding stops once the lines are within 8 of the target. A frame or a control with a Font block
  // can still carry the count past it.
  while (out_.lines.size() + 8 < stop) {
    // 12% of additions are a frame holding 1 to 3 controls.
    if (rng_.Chance(12)) {
      Frame(3, tabIndex, rng_.Between(1, 3));
    } else {
      Control(3, tabIndex);
    }
  }
  out_.lines.push_back("End");
  // The built result is moved out, which leaves the builder empty, so Build runs once per builder.
  return std::move(out_);
}

}  // namespace

Designer MakeDesigner(const ModulePlan& module, Rng& rng, int lines) {
  return DesignerBuilder(module, rng).Build(lines);
}

}  // namespace tallowmere::gen
