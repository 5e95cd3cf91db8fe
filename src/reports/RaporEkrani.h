#pragma once

#include "reports/RaporTarihi.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

// Pieces the report screens share: the heading, the left panel with the
// date range, the read-only grid.
namespace RaporEkrani {

QLabel* baslik(const QString& metin, QWidget* parent);
QGroupBox* solPanel(const QString& baslik, QWidget* parent);
// A date field (dd.MM.yyyy) with the given text and object name.
QLineEdit* tarihAlani(const QString& ad, const QString& metin, QWidget* parent);
QPushButton* dugme(const QString& metin, QWidget* parent);
QTableView* grid(QWidget* parent);
// Whether the range read from the two date fields can be used; otherwise
// tells the user (`bosMesaj` for an empty field, "Geçersiz Tarih Aralığı.."
// for a date that is not one) and returns false.
bool aralikKullanilir(QWidget* parent, const RaporTarihi::Aralik& a, const QString& bosMesaj);
// Lays a report window out: the heading over the left panel and, beside it,
// the grid with its footer strip directly under it.
void yerlestir(QWidget* pencere, const QString& baslikMetni, QWidget* yan, QWidget* grid, QWidget* alt);

} // namespace RaporEkrani
