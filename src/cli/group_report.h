#pragma once

#include <span>
#include <string>
#include <vector>

#include "cli/project_clean.h"

namespace tallowmere {

class ReportStream;

// The report of a group's run as text: each project's under a heading line
// ("Project: Suite/App/App.vbp", from root, the folder that holds the whole
// group), then every project's diff, so that the diff ends the report.
std::string GroupTextReport(std::span<const ProjectOutcome> projects, const std::string& root,
                            bool scratch);

// The report of a group's run as one JSON object: "group", the "messages"
// of the group and its context, "projects" (each project's report object,
// as a project's run alone writes it) and "stopped", with a line end.
void WriteGroupJsonReport(ReportStream& out, const std::string& group,
                          const std::vector<std::string>& messages,
                          std::span<const ProjectOutcome> projects, bool stopped);

}  // namespace tallowmere
