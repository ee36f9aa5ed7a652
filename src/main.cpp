/*
 * Hands the command line to runVeltrano and returns its exit status.
 */
#include "app/app_start.h"

int main(int argc, char **argv) { return veltrano::runVeltrano(argc, argv); }
