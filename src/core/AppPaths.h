#pragma once

#include <QString>

// The program's folder and the folders beside it. By default the folder of
// the executable; MELTANA_HOME points it elsewhere (tests, several installs).
namespace AppPaths {

QString home();
QString iniDir();      // <home>/IniFile
QString reportsDir();  // <home>/Raporlar
QString backupDir();   // <home>/Yedek
QString databaseDir(); // <home>/Dovrak
QString localDatabase(); // <home>/Dovrak/MELTANADB.FDB
// Looks a file up in a folder without regard to the case of its name; returns
// the path of the existing file, or folder/name when there is none.
QString findCaseInsensitive(const QString& folder, const QString& name);

// Copies the report templates shipped beside the executable into the
// program folder's Raporlar when they are missing there, so that a program
// folder made elsewhere (MELTANA_HOME) prints from the first start. A
// template the shop has changed is never replaced.
void installShippedTemplates();

} // namespace AppPaths
