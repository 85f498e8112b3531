/*
 * Hands the global application object and the program's settings to the toolkit's runner, whose
 * result becomes the exit code.
 */
#include "app/GeneratorApp.h"
#include "app/ProgramSettings.h"
#include "framework/qt/Application.h"

CGeneratorApp theApp;

int main(int argc, char** argv)
{
    return fw::qt::RunApplication(theApp, argc, argv, ProgramToolkitSettings());
}
