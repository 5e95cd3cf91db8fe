#pragma once

#include <QString>

// What the login leaves for the rest of the run: the cashier and the machine
// role, set once and never changed afterwards.
struct Session
{
    QString cashierName;
    QString cashierId; // KASIYER_ID as decimal text
    QString machineRole; // "Terminal" or "Ana Makine"
    bool loggedIn = false;
};
