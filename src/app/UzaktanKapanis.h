#pragma once

class TAnaForm;
class TDM;

// Makes the main window listen for the main machine's request to let go of
// the database (it is about to restore it from a backup). When it comes:
// a sale being worked on finishes first and open dialogs are closed; then
// the database connection is closed, the cashier is told (and told of a
// basket left unsold) and the window closes, which ends the program.
void uzaktanKapanisiKur(TAnaForm* pencere, TDM& dm);
