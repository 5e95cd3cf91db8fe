#pragma once

#include "ui/Mesaj.h"

#include <QList>
#include <QQueue>
#include <QStringList>

// Takes the place of the message boxes while it lives: each box is recorded
// instead of shown, and questions are answered from the answers queued with
// cevapla(), then with the standing answer. Made for automated runs of the
// screens, where a modal box would wait for a person.
//
//     MesajKaydi kayit;
//     kayit.cevapla(false);             // the next question is answered "Hayır"
//     ... drive the screen ...
//     QCOMPARE(kayit.sonMetin(), "...");
class MesajKaydi
{
public:
    explicit MesajKaydi(bool varsayilanCevap = true);
    ~MesajKaydi();
    MesajKaydi(const MesajKaydi&) = delete;
    MesajKaydi& operator=(const MesajKaydi&) = delete;

    void cevapla(bool evet) { m_cevaplar.enqueue(evet); }
    void setVarsayilanCevap(bool evet) { m_varsayilan = evet; }

    const QList<Mesaj::Kutu>& kutular() const { return m_kutular; }
    QStringList metinler() const;
    int sayi() const { return int(m_kutular.size()); }
    QString sonMetin() const { return m_kutular.isEmpty() ? QString() : m_kutular.last().metin; }
    QString sonBaslik() const { return m_kutular.isEmpty() ? QString() : m_kutular.last().baslik; }
    void temizle() { m_kutular.clear(); }

private:
    QList<Mesaj::Kutu> m_kutular;
    QQueue<bool> m_cevaplar;
    bool m_varsayilan;
    Mesaj::Handler m_onceki;
};
