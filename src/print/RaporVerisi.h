#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class DataSet;

// What a report is given besides its template: named data sets (each a list
// of rows, a row a map of field name to value) and named variables. Values
// keep their types (numbers, dates, texts); the template rendering formats
// them (see SablonIsleyici).
class RaporVerisi
{
public:
    using Satir = QVariantMap;

    void setDegisken(const QString& ad, const QVariant& deger) { m_degiskenler.insert(ad, deger); }
    QVariant degisken(const QString& ad) const { return m_degiskenler.value(ad); }
    const QVariantMap& degiskenler() const { return m_degiskenler; }

    void setVeriSeti(const QString& ad, const QList<Satir>& satirlar) { m_setler.insert(ad, satirlar); }
    QList<Satir> veriSeti(const QString& ad) const { return m_setler.value(ad); }
    const QMap<QString, QList<Satir>>& veriSetleri() const { return m_setler; }

    // Decimal places of unit prices (the KURUS setting), for the fields
    // ending in _KURUS.
    void setKurus(int kurus) { m_kurus = kurus; }
    int kurus() const { return m_kurus; }

    // Every row of an open data set, every column; an empty list when closed.
    static QList<Satir> satirlar(const DataSet& ds);

private:
    QVariantMap m_degiskenler;
    QMap<QString, QList<Satir>> m_setler;
    int m_kurus = 2;
};
