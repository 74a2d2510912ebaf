/*
 * Supplies the fixed word lists from which generated names, comments and API declarations are
 * drawn. Each list is a constexpr array of string_view, and each getter returns a span over it, so
 * callers pick entries by index with no copying. Picks index a list by a random number below its
 * size. Adding, removing or reordering an entry therefore changes every project made from a given
 * seed.
 */
#include "vocabulary.h"

#include <array>

namespace tallowmere::gen {
namespace {

using namespace std::string_view_literals;

// 70 nouns; the planner builds module names with mod, C or frm prefixes, interface names and tbl
// table names from them.
constexpr std::array kNouns = {
    "Invoice"sv,  "Customer"sv, "Order"sv,    "Payment"sv,   "Account"sv,  "Ledger"sv,
    "Report"sv,   "Stock"sv,    "Supplier"sv, "Tax"sv,       "Address"sv,  "Contact"sv,
    "Batch"sv,    "Receipt"sv,  "Product"sv,  "Price"sv,     "Discount"sv, "Warehouse"sv,
    "Shipment"sv, "Journal"sv,  "Budget"sv,   "Employee"sv,  "Payroll"sv,  "Vendor"sv,
    "Contract"sv, "Quote"sv,    "Credit"sv,   "Debit"sv,     "Balance"sv,  "Period"sv,
    "Bank"sv,     "Cheque"sv,   "Deposit"sv,  "Category"sv,  "Region"sv,   "Branch"sv,
    "Project"sv,  "Asset"sv,    "Expense"sv,  "Refund"sv,    "Voucher"sv,  "Statement"sv,
    "Reminder"sv, "Document"sv, "Template"sv, "Setting"sv,   "Operator"sv, "Session"sv,
    "Audit"sv,    "Schedule"sv, "Route"sv,    "Carrier"sv,   "Parcel"sv,   "Claim"sv,
    "Agent"sv,    "Tariff"sv,   "Rebate"sv,   "Allowance"sv, "Pallet"sv,   "Lot"sv,
    "Serial"sv,   "Unit"sv,     "Country"sv,  "Language"sv,  "Printer"sv,  "Archive"sv,
    "Ticket"sv,   "Memo"sv,     "Dispatch"sv, "Quota"sv};

// Each verb is one capitalised word with no blanks, so it joins other words into a valid
// identifier.
constexpr std::array kVerbs = {
    "Load"sv,    "Save"sv,    "Calc"sv,     "Validate"sv,  "Print"sv,     "Export"sv,   "Import"sv,
    "Refresh"sv, "Find"sv,    "Update"sv,   "Delete"sv,    "Post"sv,      "Build"sv,    "Check"sv,
    "Fill"sv,    "Clear"sv,   "Apply"sv,    "Close"sv,     "Read"sv,      "Write"sv,    "Send"sv,
    "Merge"sv,   "Split"sv,   "Lock"sv,     "Unlock"sv,    "Restore"sv,   "Approve"sv,  "Reject"sv,
    "Cancel"sv,  "Reverse"sv, "Allocate"sv, "Reconcile"sv, "Summarise"sv, "Compute"sv,  "Show"sv,
    "Hide"sv,    "Init"sv,    "Reset"sv,    "Sort"sv,      "Copy"sv,      "Move"sv,     "Parse"sv,
    "Encode"sv,  "Convert"sv, "Match"sv,    "Assign"sv,    "Release"sv,   "Renumber"sv, "Recalc"sv,
    "Preview"sv, "Fetch"sv,   "Store"sv,    "Append"sv,    "Insert"sv,    "Purge"sv,    "Rebuild"sv,
    "Verify"sv,  "Total"sv,   "Group"sv,    "Flag"sv};

// ModuleName appends one of these half the time. Batch is also a noun, so a name such as
// modBatchBatch can come out.
constexpr std::array kQualifiers = {
    "List"sv,   "Totals"sv, "Summary"sv, "Detail"sv,     "Lines"sv,    "Header"sv,
    "Status"sv, "ByDate"sv, "Grid"sv,    "Combo"sv,      "Cache"sv,    "File"sv,
    "Record"sv, "Rows"sv,   "Data"sv,    "Info"sv,       "Defaults"sv, "Rates"sv,
    "Codes"sv,  "Queue"sv,  "History"sv, "ForPeriod"sv,  "Links"sv,    "Notes"sv,
    "Fields"sv, "Tree"sv,   "Labels"sv,  "ByCustomer"sv, "Batch"sv,    "Options"sv};

// 20 single capitalised words, joined without separators like the other lists.
constexpr std::array kMemberAttrs = {"Name"sv,  "Count"sv, "Rate"sv,  "Total"sv,  "Flag"sv,
                                     "Mode"sv,  "Level"sv, "Path"sv,  "Key"sv,    "Ref"sv,
                                     "Text"sv,  "Value"sv, "Limit"sv, "Index"sv,  "Width"sv,
                                     "Color"sv, "Title"sv, "Owner"sv, "Format"sv, "Kind"sv};

// Short, abbreviated words such as Qty and Curr, 15 in all.
constexpr std::array kColumnAttrs = {"ID"sv,   "No"sv,    "Date"sv, "Amount"sv, "Desc"sv,
                                     "Code"sv, "Qty"sv,   "Stat"sv, "Memo"sv,   "Due"sv,
                                     "Net"sv,  "Gross"sv, "Vat"sv,  "Curr"sv,   "Seq"sv};

// Plain ASCII with no quotes of either kind, so a text can sit in a VB comment or string literal
// unchanged.
constexpr std::array kPhrases = {"Validate the input before anything is written"sv,
                                 "Keep the old behaviour for the Lisbon branch"sv,
                                 "The grid is refreshed by the caller"sv,
                                 "TODO: move this to the database layer"sv,
                                 "Rounding as agreed with accounting"sv,
                                 "Do not change the order of these calls"sv,
                                 "Fix for the month-end report"sv,
                                 "Nothing to do when the batch is empty"sv,
                                 "Build the filter from the selected options"sv,
                                 "Old code kept for reference"sv,
                                 "Returns zero when the record is missing"sv,
                                 "See the note in the header of this module"sv,
                                 "Locks the record while it is edited"sv,
                                 "Called from the timer as well"sv,
                                 "Amounts are in the company currency"sv,
                                 "The last line is the total line"sv};

// Bytes beyond ASCII are written as \x escapes, so each is one Windows-1252 byte whatever the
// source file's encoding. A literal is split where the next letter is a hex digit, because a \x
// escape takes every hex digit that follows it; the compiler joins the adjacent literals back into
// one.
constexpr std::array kAccentedPhrases = {"Montant d\xFB \x96 r\xE9sum\xE9 du mois"sv,
                                         "Pre\xE7o unit\xE1rio sem IVA"sv,
                                         "Gr\xF6\xDF"
                                         "e der Lieferung pr\xFC"
                                         "fen"sv,
                                         "Total en \x80 (TVA incluse)"sv,
                                         "N\xFAmero do documento \x93"
                                         "fiscal\x94"sv,
                                         "Sa\xED"
                                         "da de armaz\xE9m"sv};

// Each name starts with the type letter listed for Param: b Boolean, l Long, d Date, s String.
constexpr std::array kStaticNames = {"bBusy"sv,    "bInProgress"sv, "lCallCount"sv, "dLastRun"sv,
                                     "sLastKey"sv, "bWarned"sv,     "lLastRow"sv,   "bLoading"sv};

// Each entry is name|tail|call. The ShellExecute tail spans several lines through CRLF and the "
// _" continuation, so the declaration text cannot be taken to fit one line. Each call stays on one
// line.
constexpr std::array kPrivateDeclares = {
    "GetTickCount|Function GetTickCount Lib \"kernel32\" () As Long|{l} = GetTickCount()"sv,
    "Sleep|Sub Sleep Lib \"kernel32\" (ByVal dwMilliseconds As Long)|Sleep {l}"sv,
    "GetComputerName|Function GetComputerName Lib \"kernel32\" Alias \"GetComputerNameA\" "
    "(ByVal lpBuffer As String, nSize As Long) As Long|{l} = GetComputerName({s}, {l})"sv,
    "GetUserName|Function GetUserName Lib \"advapi32.dll\" Alias \"GetUserNameA\" "
    "(ByVal lpBuffer As String, nSize As Long) As Long|{l} = GetUserName({s}, {l})"sv,
    "SendMessage|Function SendMessage Lib \"user32\" Alias \"SendMessageA\" (ByVal hwnd As "
    "Long, ByVal wMsg As Long, ByVal wParam As Long, lParam As Any) As Long|"
    "{l} = SendMessage({l}, &H18B, 0, ByVal 0&)"sv,
    "GetTempPath|Function GetTempPath Lib \"kernel32\" Alias \"GetTempPathA\" (ByVal "
    "nBufferLength As Long, ByVal lpBuffer As String) As Long|{l} = GetTempPath(260, {s})"sv,
    "ShellExecute|Function ShellExecute Lib \"shell32.dll\" Alias \"ShellExecuteA\" ( _\r\n"
    "    ByVal hwnd As Long, ByVal lpOperation As String, ByVal lpFile As String, _\r\n"
    "    ByVal lpParameters As String, ByVal lpDirectory As String, _\r\n"
    "    ByVal nShowCmd As Long) As Long|"
    "{l} = ShellExecute(0, \"open\", {s}, vbNullString, vbNullString, 1)"sv,
    "CopyMemory|Sub CopyMemory Lib \"kernel32\" Alias \"RtlMoveMemory\" "
    "(Destination As Any, Source As Any, ByVal Length As Long)|"
    "CopyMemory ByVal {s}, ByVal {s}, {l}"sv};

// Same three-part form as the private list; each call uses only {l} and {s} tokens and literals.
constexpr std::array kPublicDeclares = {
    "GetPrivateProfileString|Function GetPrivateProfileString Lib \"kernel32\" Alias "
    "\"GetPrivateProfileStringA\" (ByVal lpApplicationName As String, ByVal lpKeyName As Any, "
    "ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Long, ByVal "
    "lpFileName As String) As Long|"
    "{l} = GetPrivateProfileString(\"Settings\", {s}, \"\", {s}, 255, {s})"sv,
    "WritePrivateProfileString|Function WritePrivateProfileString Lib \"kernel32\" Alias "
    "\"WritePrivateProfileStringA\" (ByVal lpApplicationName As String, ByVal lpKeyName As Any, "
    "ByVal lpString As Any, ByVal lpFileName As String) As Long|"
    "{l} = WritePrivateProfileString(\"Settings\", {s}, {s}, {s})"sv,
    "FindWindow|Function FindWindow Lib \"user32\" Alias \"FindWindowA\" (ByVal lpClassName As "
    "String, ByVal lpWindowName As String) As Long|{l} = FindWindow(vbNullString, {s})"sv,
    "SetWindowPos|Function SetWindowPos Lib \"user32\" (ByVal hwnd As Long, ByVal "
    "hWndInsertAfter As Long, ByVal x As Long, ByVal y As Long, ByVal cx As Long, ByVal cy As "
    "Long, ByVal wFlags As Long) As Long|{l} = SetWindowPos({l}, -1, 0, 0, 0, 0, 3)"sv,
    "GetSystemMetrics|Function GetSystemMetrics Lib \"user32\" (ByVal nIndex As Long) As Long|"
    "{l} = GetSystemMetrics({l})"sv,
    "timeGetTime|Function timeGetTime Lib \"winmm.dll\" () As Long|{l} = timeGetTime()"sv,
    "GetWindowsDirectory|Function GetWindowsDirectory Lib \"kernel32\" Alias "
    "\"GetWindowsDirectoryA\" (ByVal lpBuffer As String, ByVal nSize As Long) As Long|"
    "{l} = GetWindowsDirectory({s}, 260)"sv,
    "MessageBeep|Function MessageBeep Lib \"user32\" (ByVal wType As Long) As Long|"
    "{l} = MessageBeep(0)"sv,
    "GetKeyState|Function GetKeyState Lib \"user32\" (ByVal nVirtKey As Long) As Integer|"
    "{l} = GetKeyState(16)"sv,
    "OpenClipboard|Function OpenClipboard Lib \"user32\" (ByVal hwnd As Long) As Long|"
    "{l} = OpenClipboard(0)"sv};

}  // namespace

// Each array converts to a span of its full length; the arrays live for the whole program, so
// returned spans never dangle.
Words Nouns() { return kNouns; }
Words Verbs() { return kVerbs; }
Words Qualifiers() { return kQualifiers; }
Words MemberAttrs() { return kMemberAttrs; }
Words ColumnAttrs() { return kColumnAttrs; }
Words Phrases() { return kPhrases; }
Words AccentedPhrases() { return kAccentedPhrases; }
Words StaticNames() { return kStaticNames; }
Words PrivateDeclares() { return kPrivateDeclares; }
Words PublicDeclares() { return kPublicDeclares; }

}  // namespace tallowmere::gen
