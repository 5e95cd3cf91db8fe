#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// First start on the main machine: no database yet. Asks for the
// administrator's name and password (typed twice) and creates the database.
class TIlkKurulumForm : public QDialog
{
    Q_OBJECT
public:
    TIlkKurulumForm(const QString& databasePath, QWidget* parent = nullptr);

    QLineEdit* AdEd = nullptr;
    QLineEdit* SifreEd = nullptr;
    QLineEdit* Sifre2Ed = nullptr;
    QCheckBox* DemoCb = nullptr;

    // Checks the entries and creates the database; false (with a message) when it could not.
    bool create();

private:
    QString m_path;
};
