/*
 * Passes the command line to RunIde and returns its result as the exit code.
 */
#include "shell/Startup.h"

int main(int argc, char** argv)
{
    return RunIde(argc, argv);
}
