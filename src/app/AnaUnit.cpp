#include "AnaUnit.h"

#include "data/DmUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TAnaForm::TAnaForm(TDM& dm, const Session& session, QWidget* parent)
    : QMainWindow(parent), m_dm(dm), m_session(session)
{
    setObjectName(QStringLiteral("AnaForm"));
    setWindowTitle(QStringLiteral("Meltana Barkodlu Satış Programı"));
    auto* central = new QWidget;
    central->setStyleSheet(QStringLiteral("background: white;"));
    auto* lay = new QVBoxLayout(central);
    KasiyerLbl = new QLabel(QStringLiteral("Kasiyer : ") + session.cashierName);
    KasiyerLbl->setObjectName(QStringLiteral("KasiyerLbl"));
    MakineLbl = new QLabel(session.machineRole);
    MakineLbl->setObjectName(QStringLiteral("MakineLbl"));
    lay->addWidget(KasiyerLbl);
    lay->addWidget(MakineLbl);
    lay->addStretch();
    setCentralWidget(central);
    resize(1024, 700);
}
