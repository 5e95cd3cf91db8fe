/*
 * A dialog that puts products on the quick-sale buttons and clears them. The left box collects a
 * group, a button number and a product chosen through the caller's picker; the right tree lists
 * every BUTON row under one node per group. kaydet checks the choices and calls
 * HizliButonlar::tanimla, temizle clears the row picked from the tree's context menu, and both
 * then rebuild the tree with listele. Each database call builds a fresh HizliButonlar on the data
 * module's connection and turns a db::DbError into a message so it does not leave the dialog.
 */
#include "sales/ButonTanUnit.h"

#include "data/DbError.h"
#include "data/DmUnit.h"
#include "sales/HizliButonlar.h"
#include "ui/FormLayout.h"
#include "ui/Mesaj.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

TButonTanForm::TButonTanForm(TDM& dm, UrunSecici secici, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_secici(std::move(secici))
{
    setObjectName(QStringLiteral("ButonTanForm"));
    setWindowTitle(QStringLiteral("Hızlı Satış Butonları"));

    auto* sol = new QGroupBox(QStringLiteral("Buton Kaydet"));
    auto* sl = new QVBoxLayout(sol);
    auto* ipucu = new QLabel(QStringLiteral("Temizlemek istediğiniz düğmeyi sağ tarafdaki\n"
                                            "listeden bularak sağ tıklayınız."));
    ipucu->setStyleSheet(QStringLiteral("color: #a00000;"));
    sl->addWidget(ipucu);
    auto* form = new QFormLayout;
    GrupCmb = new QComboBox;
    // Index 0 is an empty item meaning no group chosen, so indexes 1 to 3 can be used directly as
    // group numbers in kaydet.
    GrupCmb->addItems(
        {QString(), QStringLiteral("Grup 1"), QStringLiteral("Grup 2"), QStringLiteral("Grup 3")});
    ButonNoCmb = new QComboBox;
    // An empty first item again, so ButonNoCmb's index equals the button number, 1 to
    // kButonSayisi.
    ButonNoCmb->addItem(QString());
    for (int i = 1; i <= HizliButonlar::kButonSayisi; ++i)
        ButonNoCmb->addItem(QString::number(i));
    BarkodEd = new QLineEdit;
    // The barcode and name are filled by urunBul and cleared by kaydet; the user cannot type into
    // them.
    BarkodEd->setReadOnly(true);
    AdEd = new QLineEdit;
    AdEd->setReadOnly(true);
    form->addRow(QStringLiteral(" Grup"), GrupCmb);
    form->addRow(QStringLiteral(" Buton No"), ButonNoCmb);
    form->addRow(QStringLiteral(" Ürün Barkodu"), BarkodEd);
    form->addRow(QStringLiteral(" Ürün Adı"), AdEd);
    sl->addLayout(form);
    UrunBulBtn = new QPushButton(QStringLiteral("Ürün Bul"));
    KaydetBtn = new QPushButton(QStringLiteral("Buton Kaydını Tamamla -->"));
    for (QPushButton* b : {UrunBulBtn, KaydetBtn}) {
        b->setMinimumHeight(34);
        // With autoDefault off, Enter in the dialog does not press one of these buttons.
        b->setAutoDefault(false);
        sl->addWidget(b);
    }
    sl->addStretch();
    sol->setFixedWidth(330);

    auto* sag = new QGroupBox(QStringLiteral("Kayıtlı Butonlar"));
    auto* rl = new QVBoxLayout(sag);
    m_model = new QStandardItemModel(this);
    Liste = new QTreeView;
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setModel(m_model);
    Liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    Liste->setContextMenuPolicy(Qt::CustomContextMenu);
    Liste->setRootIsDecorated(true);
    rl->addWidget(Liste);

    KapatBtn = new QPushButton(QStringLiteral("Kapat"));
    KapatBtn->setAutoDefault(false);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(KapatBtn);

    auto* ust = new QHBoxLayout;
    ust->addWidget(sol);
    ust->addWidget(sag, 1);
    auto* govde = new QVBoxLayout(this);
    govde->addLayout(ust, 1);
    govde->addLayout(alt);

    connect(UrunBulBtn, &QPushButton::clicked, this, &TButonTanForm::urunBul);
    connect(KaydetBtn, &QPushButton::clicked, this, &TButonTanForm::kaydet);
    connect(KapatBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Liste, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = Liste->indexAt(p);
        // Group header rows have no parent, so only button rows under a group get the menu.
        if (!i.isValid() || !i.parent().isValid()) return;
        // The clicked row is made current because temizle reads Liste->currentIndex(), not the
        // click position.
        Liste->setCurrentIndex(i);
        QMenu m(this);
        QAction* a = m.addAction(QStringLiteral("Düğmeyi Temizle"));
        if (m.exec(Liste->viewport()->mapToGlobal(p)) == a) temizle();
    });

    listele();
    resize(900, 560);
    FormLayout::attach(this, QStringLiteral("BUTON TANIMLARI"));
}

void TButonTanForm::listele()
{
    // clear() also drops the header labels, so they are set again on every rebuild.
    m_model->clear();
    m_model->setHorizontalHeaderLabels({QStringLiteral("Buton No"), QStringLiteral("Barkod"),
                                        QStringLiteral("Ürün Adı"), QStringLiteral("X")});
    QVector<HizliButonlar::Buton> hepsi;
    try {
        hepsi = HizliButonlar(m_dm.connection()).hepsi();
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        // After a database error the tree stays empty apart from its headers.
        return;
    }
    QStandardItem* grup = nullptr;
    // -1 matches no group, so the first button always opens a group node; a new node starts each
    // time the group changes, which depends on hepsi() returning rows ordered by GRUP.
    int sonGrup = -1;
    for (const HizliButonlar::Buton& b : hepsi) {
        if (b.grup != sonGrup) {
            grup = new QStandardItem(QStringLiteral("GRUP : %1").arg(b.grup));
            m_model->appendRow(grup);
            sonGrup = b.grup;
        }
        auto* no = new QStandardItem(QString::number(b.no));
        // The BUTON_ID is kept on the number cell, and temizle reads it back from column 0.
        no->setData(b.id, Qt::UserRole);
        grup->appendRow(
            {no, new QStandardItem(b.barkod), new QStandardItem(b.aciklama), new QStandardItem(b.durum)});
    }
    Liste->expandAll();
    Liste->setColumnWidth(0, 110);
    Liste->setColumnWidth(1, 120);
    Liste->setColumnWidth(2, 220);
}

void TButonTanForm::urunBul()
{
    // With no picker supplied, the button does nothing.
    if (!m_secici) return;
    QString barkod, ad;
    // A cancelled pick keeps the earlier barcode and name.
    if (!m_secici(this, barkod, ad)) return;
    BarkodEd->setText(barkod);
    AdEd->setText(ad);
}

void TButonTanForm::kaydet()
{
    // Index 0 is the empty item, so it means nothing was chosen.
    if (GrupCmb->currentIndex() <= 0) {
        Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Lütfen Düğme Grubu Seçiniz.."),
                      QMessageBox::Warning);
        return;
    }
    if (ButonNoCmb->currentIndex() <= 0) {
        Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Lütfen Düğme Numarasını Seçiniz.."),
                      QMessageBox::Warning);
        return;
    }
    if (BarkodEd->text().isEmpty()) {
        Mesaj::goster(this, Mesaj::bilgiBasligi(), QStringLiteral("Lütfen Ürün Seçiniz.."),
                      QMessageBox::Warning);
        return;
    }
    HizliButonlar::Tanim t;
    try {
        // The combo indexes are passed as group and button number; they match only because of the
        // empty first items.
        t = HizliButonlar(m_dm.connection())
                .tanimla(GrupCmb->currentIndex(), ButonNoCmb->currentIndex(), BarkodEd->text(), AdEd->text(),
                         [this] {
                             return Mesaj::soru(
                                 this,
                                 QStringLiteral("Bu Buton daha önce tanımlanmış. Devam ederseniz önceki "
                                                "tanımı silinecektir.\r\nDevam etmek istiyormusunuz"));
                         });
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    // The fields are cleared only after a save, so after Vazgecildi or ButonYok the picked product
    // stays ready for another button.
    if (t == HizliButonlar::Tanim::Kaydedildi) {
        BarkodEd->clear();
        AdEd->clear();
    }
    // The list is rebuilt whatever the outcome, so it shows the stored state.
    listele();
}

void TButonTanForm::temizle()
{
    const QModelIndex i = Liste->currentIndex();
    if (!i.isValid() || !i.parent().isValid()) return;
    // siblingAtColumn(0) reaches the number cell even when another column of the row was clicked.
    const qint64 id = m_model->itemFromIndex(i.siblingAtColumn(0))->data(Qt::UserRole).toLongLong();
    try {
        HizliButonlar(m_dm.connection()).temizle(id);
    } catch (const db::DbError& e) {
        Mesaj::veritabaniHatasi(this, e);
        return;
    }
    listele();
}
