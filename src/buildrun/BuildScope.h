#pragma once
// What holds for the length of one build command, and is undone when it
// ends whatever way it ends: the busy cursor; the frame's input blocked, so
// that keys typed and clicks made meanwhile neither reach the sources being
// compiled nor start anything (Esc asks the build to stop, and dialogs the
// build shows stay usable); and at the end the folder that was current
// before the build and the normal cursor again.

#include <memory>

#include "platform/ProcessRunner.h"

class TBuildScope {
public:
    TBuildScope();
    ~TBuildScope();
    TBuildScope(const TBuildScope&) = delete;
    TBuildScope& operator=(const TBuildScope&) = delete;

    // Cancelled by Esc on the frame or by the stop box.
    TCancelToken Token() const { return token_; }

private:
    class TInputBlock;
    TCancelToken token_;
    std::unique_ptr<TInputBlock> block_;
};
