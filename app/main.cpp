/*
 * Registers the kavrix resources before Startup::Main runs, whose result becomes the exit status.
 */
#include "shell/Startup.h"
#include <QtGlobal>

int main(int argc, char** argv) {
    Q_INIT_RESOURCE(kavrix);
    return Startup::Main(argc, argv);
}
