#pragma once
// The build job: runs the compiler of a build request and reads its report
// while it runs. Every line goes to the detailed report and is handled with
// the request's context (never with the windows of the moment); rows reach
// the output pane through the report service in batches; the editor goes
// to the first error as soon as it is read. A box with a Stop button shows
// for a compiler that takes a while; Stop (or Esc) ends the compiler's
// whole process tree.

#include "buildrun/BuildRequest.h"
#include "platform/ProcessRunner.h"

// True when the compiler ran and no line failed the compile; then " -- Ok"
// goes after the request's header row.
bool RunCompiler(const TBuildRequest& request, const TCancelToken& token);
