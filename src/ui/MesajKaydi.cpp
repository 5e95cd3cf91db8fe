/*
 * Records boxes through a Mesaj handler for its lifetime and puts the previous handler back when
 * destroyed, so recorders nest when they are destroyed in reverse order.
 */
#include "MesajKaydi.h"

MesajKaydi::MesajKaydi(bool varsayilanCevap) : m_varsayilan(varsayilanCevap)
{
    m_onceki = Mesaj::setHandler([this](const Mesaj::Kutu& kutu) {
        m_kutular.append(kutu);
        if (!kutu.soru) return false;
        return m_cevaplar.isEmpty() ? m_varsayilan : m_cevaplar.dequeue();
    });
}

MesajKaydi::~MesajKaydi()
{
    Mesaj::setHandler(std::move(m_onceki));
}

QStringList MesajKaydi::metinler() const
{
    QStringList out;
    for (const Mesaj::Kutu& k : m_kutular)
        out << k.metin;
    return out;
}
