#pragma once

#include <QString>

// The program's folder and the folders beside it. By default the folder of
// the executable; MELTANA_HOME points it elsewhere (tests, several installs).
// The program installed from its package (executable in <prefix>/bin, shipped
// files in <prefix>/share/meltana) keeps its folder in the user's data folder
// instead: $XDG_DATA_HOME/meltana, normally ~/.local/share/meltana.
namespace AppPaths {

QString home();
// True when the program runs from its installed place (see above).
bool installed();
// Where the files shipped with the program lie (Raporlar/, beep.wav): the
// folder of the executable, or <prefix>/share/meltana when installed.
QString shippedDir();
QString iniDir();      // <home>/IniFile
QString reportsDir();  // <home>/Raporlar
QString backupDir();   // <home>/Yedek
QString databaseDir(); // <home>/Dovrak
QString localDatabase(); // <home>/Dovrak/MELTANADB.FDB
// Looks a file up in a folder without regard to the case of its name; returns
// the path of the existing file, or folder/name when there is none.
QString findCaseInsensitive(const QString& folder, const QString& name);

// Copies the report templates shipped with the program into the program
// folder's Raporlar when they are missing there, and beep.wav beside them,
// so that a program folder made elsewhere (MELTANA_HOME, the installed
// program's data folder) prints from the first start. A template the shop
// has changed is never replaced.
void installShippedTemplates();

} // namespace AppPaths
