/*
 * An item delegate that edits number cells with a SayiKutusu limited to the configured decimals
 * and 24 characters. setEditorData loads the stored value unless the user has already typed.
 * setModelData writes back only a changed, readable figure.
 */
#include "ui/SayiHucresi.h"

#include "core/TurkishNumber.h"
#include "ui/Mesaj.h"
#include "ui/SayiKutusu.h"

SayiHucresi::SayiHucresi(int ondalik, QObject* parent) : QStyledItemDelegate(parent), m_ondalik(ondalik) {}

QWidget* SayiHucresi::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new SayiKutusu(parent);
    e->setOndalik(m_ondalik);
    e->setMaxLength(24);
    e->setFrame(false);
    return e;
}

void SayiHucresi::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* e = static_cast<SayiKutusu*>(editor);
    // The view calls this again when the row changes under an open editor:
    // what is being typed stays.
    if (e->isModified()) return;
    const QVariant v = index.data(Qt::EditRole);
    // A null or empty value gives an empty editor rather than a zero.
    if (v.isNull() || v.toString().isEmpty())
        e->clear();
    else
        e->setDegerTam(v.toDouble());
}

void SayiHucresi::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* e = static_cast<SayiKutusu*>(editor);
    if (!e->isModified()) return;
    const QString t = e->text().trimmed();
    if (t.isEmpty()) {
        // Clearing a cell writes a null QVariant, not 0.
        model->setData(index, QVariant());
        return;
    }
    const TurkishNumber::Reading r = TurkishNumber::read(t);
    // On an unreadable figure the model keeps its old value, and the warning gives the parser's
    // reason.
    if (!r.value) {
        Mesaj::uyari(e->window(), r.error);
        return;
    }
    model->setData(index, *r.value);
}
