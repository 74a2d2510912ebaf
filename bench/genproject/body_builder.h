#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "name_book.h"
#include "procedure_writer.h"
#include "rng.h"

namespace tallowmere::gen {

struct Local {
  std::string name;
  char type = 'l';
  std::string typeName;  // of an object or a Type variable
  bool dim = true;       // false for a parameter
};

// Builds the body of one procedure. Locals come into being when a statement
// first needs one of their type, with any setup they need (a Recordset gets
// its query and Open) written just before that statement.
class BodyBuilder {
 public:
  BodyBuilder(const ModuleScope& scope, const ProcedureSpec& spec, Rng& rng);

  // Statements and blocks until the body has grown by about `lines`.
  void Block(int indent, int depth, int lines);
  // Writes every reference not made yet.
  void FlushReferences(int indent);
  // A line at the given indent, after any setup lines still waiting.
  void Emit(int indent, const std::string& line);
  std::string Expand(std::string_view pattern);
  std::string Var(char type, const std::string& typeName = "", const std::string& avoid = "");

  int Lines() const { return static_cast<int>(body_.size()); }
  const std::vector<std::string>& Body() const { return body_; }
  const std::vector<Local>& Locals() const { return locals_; }
  // A fresh local that nothing uses.
  Local UnusedLocal();

 private:
  std::string NewLocal(char type, const std::string& typeName);
  void Setup(const Local& local);
  std::string Token(std::string_view token, std::map<std::string, std::string>& seen);
  std::string Word(std::string_view token);

  void Statement(int indent);
  void Compound(int indent, int depth, int left);
  void IfBlock(int indent, int depth, int inner);
  void ForBlock(int indent, int depth, int inner);
  void DoBlock(int indent, int depth, int inner);
  void SelectBlock(int indent, int depth, int inner);
  void WithBlock(int indent, int inner);
  void FileBlock(int indent, int depth, int inner);
  void Comment(int indent);
  void MessageBox(int indent);
  void Query();           // the SQL text of a new Recordset, into the setup lines
  std::string Counter();  // a loop counter that no enclosing loop uses
  void MaybeReference(int indent, int depth, int left);

  const ModuleScope& scope_;
  const ProcedureSpec& spec_;
  Rng& rng_;
  NameBook names_;
  std::vector<Local> locals_;
  std::vector<std::string> body_;
  std::vector<std::string> setup_;  // lines waiting for the next Emit, without indent
  std::vector<Reference> pending_;
  std::vector<std::string> activeCounters_;
};

}  // namespace tallowmere::gen
