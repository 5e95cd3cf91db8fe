#pragma once

#include "print/FisYazici.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class TDM;

// "BÖLÜM SEÇ": one large button per department (BOLUM), in the order they
// were defined (by BOLUM_ID), sharing the height of the list. A click takes that
// department's name and closes the chooser; closing it any other way takes
// nothing. Opening clears the previous choice.
class TBolumSecForm : public QDialog
{
    Q_OBJECT
public:
    // Reads the departments (database errors come as db::DbError).
    explicit TBolumSecForm(TDM& dm, QWidget* parent = nullptr);

    // Opens the chooser modally, centred on parent; the chosen department's
    // name, or an empty text.
    static QString sec(QWidget* parent, TDM& dm);
    // The chooser as the receipt printing asks for it.
    static FisYazici::BolumSecici secici(TDM& dm);

    QString secilen() const { return m_secilen; }
    // The panel the buttons share, and the buttons in order.
    QWidget* ListePnl = nullptr;
    const QList<QPushButton*>& butonlar() const { return m_butonlar; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void yerlestir();

    QList<QPushButton*> m_butonlar;
    QString m_secilen;
};
