#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QTableView;

// The footer of a report grid: one label under each column that has a
// figure, kept under its column when columns are resized, moved or scrolled.
class AltSerit : public QWidget
{
    Q_OBJECT
public:
    explicit AltSerit(QTableView* grid, QWidget* parent = nullptr);

    // The label under a column (made on first use).
    QLabel* etiket(int sutun);
    void setMetin(int sutun, const QString& metin);
    QString metin(int sutun) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void yerlestir();

    QTableView* m_grid;
    QHash<int, QLabel*> m_etiketler;
};
