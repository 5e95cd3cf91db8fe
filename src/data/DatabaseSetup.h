#pragma once

#include "FbConnection.h"

#include <QString>

// Creating a shop's database: the layout, the expected rows and the
// administrator chosen at installation; optionally a demo shop.
namespace DatabaseSetup {

// Creates the database named by params (its folder too). Throws db::DbError
// when the file exists already or cannot be made. The password is stored hashed.
void create(const db::ConnectParams& params, const QString& adminName, const QString& adminPassword,
            bool demo = false);

// Fills an open database with the demo shop's products and accounts.
void fillDemo(db::Connection& connection);

} // namespace DatabaseSetup
