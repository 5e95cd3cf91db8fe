#include "SatisDurumu.h"

void SatisDurumu::GirisAktif(bool giris)
{
    if (giris) m_geriCagrilanId = 0;
    if (m_giris == giris) return;
    m_giris = giris;
    emit degisti(m_giris);
}

void SatisDurumu::geriCagrildi(qint64 satisId)
{
    m_geriCagrilanId = satisId;
    GirisAktif(false);
}

void SatisDurumu::setMesgul(bool mesgul)
{
    // No signal: buttons follow the entry/recalled state only, and every
    // action asks mesgul() itself. Repainting the window's buttons around
    // every scan would slow the scanning down.
    m_mesgul = mesgul;
}

SatisDurumu::Is::Is(SatisDurumu& durum) : m_durum(durum), m_tutuyor(!durum.m_mesgul)
{
    if (m_tutuyor) m_durum.setMesgul(true);
}

SatisDurumu::Is::~Is()
{
    if (m_tutuyor) m_durum.setMesgul(false);
}
