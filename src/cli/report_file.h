#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "cli/report_stream.h"

namespace tallowmere {

// Why a report file cannot be written, as "cannot write PATH: CAUSE" with
// the system's words, or empty when it can. Asked before the run, so that
// a long run does not end in a report that goes nowhere: the file is opened
// for appending, which creates it when missing and keeps what it holds.
std::string ReportFileProblem(const std::string& path);

// Replaces the file's bytes with what write puts into the stream it is
// given, piece by piece as the report is made; false after saying why on
// err when the file cannot be opened, a write fails or closing it fails.
bool WriteReportFile(const std::string& path, const std::function<void(ReportStream&)>& write,
                     std::FILE* err);

}  // namespace tallowmere
