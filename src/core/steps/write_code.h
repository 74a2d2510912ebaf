#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

class ProjectRun;
struct Project;

// The three write steps: replaces the working file's content by text,
// atomically. Raises the failure; callers show their own box.
// The text is taken by value: a caller done with its text moves it in, and
// the working files keep it without a copy.
void WriteWorkingFile(Project& project, const std::string& fileName, std::string text);

// Replaces the working file's content and resets the progress display; shows
// its own error box. Returns false when it failed.
bool WriteCode(ProjectRun& run, const std::string& fileName, std::string text);

}  // namespace tallowmere
