#pragma once

#include "core/Session.h"

#include <QMainWindow>

class QLabel;
class TDM;

// The sales window and frame of the whole program.
class TAnaForm : public QMainWindow
{
    Q_OBJECT
public:
    TAnaForm(TDM& dm, const Session& session, QWidget* parent = nullptr);

    QLabel* KasiyerLbl = nullptr;
    QLabel* MakineLbl = nullptr;

private:
    TDM& m_dm;
    Session m_session;
};
