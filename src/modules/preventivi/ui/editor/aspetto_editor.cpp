#include "modules/preventivi/ui/editor/aspetto_editor.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>

namespace orvek::preventivi::editor {

QLabel* etichetta(const QString& testo, const QString& nomeOggetto, QWidget* genitore)
{
    auto* label = new QLabel(testo, genitore);
    label->setObjectName(nomeOggetto);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFrame* separatore(QWidget* genitore, bool pesante)
{
    auto* linea = new QFrame(genitore);
    linea->setObjectName(pesante ? QStringLiteral("separatorePesante")
                                 : QStringLiteral("separatore"));
    linea->setFrameShape(QFrame::NoFrame);
    linea->setFixedHeight(pesante ? 2 : 1);
    return linea;
}

void svuota(QLayout* layout)
{
    while (QLayoutItem* voce = layout->takeAt(0)) {
        if (QWidget* w = voce->widget())
            delete w;
        else if (QLayout* interno = voce->layout())
            svuota(interno);
        delete voce;
    }
}

} // namespace orvek::preventivi::editor
