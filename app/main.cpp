/*
 * Hands the command line to runLumorith and returns its status.
 */
#include "app/App.h"

int main(int argc, char** argv) { return runLumorith(argc, argv); }
