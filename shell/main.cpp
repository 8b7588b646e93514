// Tallimo, the windowed program.
#include "shell/startup.h"

int main(int argc, char** argv) {
    // The platform keeps argc and argv for the whole run.
    static int program_argc = argc;
    return run_tallimo(program_argc, argv);
}
