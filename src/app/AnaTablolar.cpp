// The main window's menu entries of the spreadsheet screens: the product and
// stock-count import and the scale PLU export.
#include "AnaUnit.h"

#include "stock/ExcelUnit.h"
#include "stock/TeraziUnit.h"
#include "ui/MenuMetinleri.h"

void TAnaForm::tabloEylemleriniKaydet()
{
    m_actions.insert(MenuMetni::exceldenVeriAl(), [this] {
        TExcelForm f(m_dm, this);
        calistir(&f);
    });
    m_actions.insert(MenuMetni::teraziyeGonder(), [this] {
        TTeraziForm f(m_dm, this);
        calistir(&f);
    });
}
