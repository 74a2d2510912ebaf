#pragma once

#include <cstdio>
#include <string>

namespace tallowmere {

// Why a report file cannot be written, as "cannot write PATH: CAUSE" with
// the system's words, or empty when it can. Asked before the run, so that
// a long run does not end in a report that goes nowhere: the file is opened
// for appending, which creates it when missing and keeps what it holds.
std::string ReportFileProblem(const std::string& path);

// Replaces the file's bytes with text; false after saying why on err.
bool WriteReportFile(const std::string& path, const std::string& text, std::FILE* err);

}  // namespace tallowmere
