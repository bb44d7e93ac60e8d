#include "shared/ui/fuoco.h"

#include "shared/ui/palette.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace orvek::ui {

namespace {

enum class Tipo { Nessuno, Contorno, Alone };

constexpr int SPESSORE = 2;
constexpr int DISTANZA_CONTORNO = 2;
constexpr qreal RAGGIO_PREDEFINITO = 8;
// Placements in a row when each one moves the layout again; the last one stands.
constexpr int GIRI_MASSIMI = 4;

// Room the ring takes around the control.
int margine(Tipo tipo)
{
    return tipo == Tipo::Contorno ? DISTANZA_CONTORNO + SPESSORE : SPESSORE;
}

// A line edit inside a select or a spin box is rung as its owner.
QWidget* bersaglioDi(QWidget* fuoco)
{
    QWidget* genitore = fuoco->parentWidget();
    if (genitore &&
        (qobject_cast<QComboBox*>(genitore) || qobject_cast<QAbstractSpinBox*>(genitore)))
        return genitore;
    return fuoco;
}

Tipo tipoDi(const QWidget* w)
{
    const QVariant scelta = w->property("anelloFuoco");
    if (scelta.isValid() && !scelta.toBool())
        return Tipo::Nessuno;
    if (const auto* riga = qobject_cast<const QLineEdit*>(w))
        // Frameless line edits are the cell editors of tables: the cell shows the focus.
        return riga->hasFrame() ? Tipo::Alone : Tipo::Nessuno;
    if (qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
        return Tipo::Alone;
    if (qobject_cast<const QAbstractButton*>(w))
        return Tipo::Contorno;
    return Tipo::Nessuno;
}

bool eViewport(const QWidget* w)
{
    const auto* area =
        w->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

class AnelloFuoco : public QWidget {
public:
    explicit AnelloFuoco(QWidget* ospite) : QWidget(ospite)
    {
        setObjectName(QStringLiteral("anelloFuoco"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    void imposta(Tipo tipo, qreal raggio)
    {
        m_tipo = tipo;
        m_raggio = raggio;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        const qreal meta = SPESSORE / 2.0;
        const QRectF tratto = QRectF(rect()).adjusted(meta, meta, -meta, -meta);
        const qreal raggio = m_raggio + margine(m_tipo) - meta;
        const QColor colore =
            m_tipo == Tipo::Contorno ? CANTIERE_500 : conOpacita(CANTIERE_500, 0.3);
        pittore.setPen(QPen(colore, SPESSORE));
        pittore.setBrush(Qt::NoBrush);
        pittore.drawRoundedRect(tratto, raggio, raggio);
    }

private:
    Tipo m_tipo = Tipo::Contorno;
    qreal m_raggio = RAGGIO_PREDEFINITO;
};

class Gestore : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        switch (evento->type()) {
        case QEvent::KeyPress:
            m_tastiera = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            m_tastiera = false;
            break;
        case QEvent::FocusIn:
            if (oggetto->isWidgetType())
                entra(static_cast<QWidget*>(oggetto), static_cast<QFocusEvent*>(evento)->reason());
            break;
        case QEvent::FocusOut:
            if (oggetto == m_fuoco.data()) {
                m_fuoco = nullptr;
                nascondi();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::EnabledChange:
            // The control, or anything that carries it, moved: the ring follows.
            if (m_bersaglio && oggetto->isWidgetType() && oggetto != m_anello.data()) {
                auto* w = static_cast<QWidget*>(oggetto);
                if (w == m_bersaglio || w->isAncestorOf(m_bersaglio))
                    colloca();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void entra(QWidget* fuoco, Qt::FocusReason motivo)
    {
        QWidget* bersaglio = bersaglioDi(fuoco);
        const Tipo tipo = tipoDi(bersaglio);
        bool visibile = false;
        if (tipo == Tipo::Alone) {
            visibile = true;
        } else if (tipo == Tipo::Contorno) {
            switch (motivo) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                visibile = true;
                break;
            case Qt::MouseFocusReason:
                visibile = false;
                break;
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                // Back to the same control: as it was.
                visibile = bersaglio == m_bersaglio.data() ? m_visibile : m_tastiera;
                break;
            default:
                // Focus given by the program: shown if the user is on the keyboard.
                visibile = m_tastiera;
                break;
            }
        }
        m_fuoco = fuoco;
        m_bersaglio = bersaglio;
        m_tipo = tipo;
        m_visibile = visibile;
        colloca();
    }

    void nascondi()
    {
        if (m_anello)
            m_anello->hide();
    }

    // Showing a new ring settles the layouts still pending above it, and the resizes that follow
    // come back here before show() has returned. A nested placement would delete the very ring
    // being shown (its host may have changed meanwhile): it only asks the placement in progress
    // to run again once show() is done.
    void colloca()
    {
        if (m_collocando) {
            m_daRicollocare = true;
            return;
        }
        m_collocando = true;
        int giri = 0;
        do {
            m_daRicollocare = false;
            collocaOra();
        } while (m_daRicollocare && ++giri < GIRI_MASSIMI);
        m_collocando = false;
    }

    void collocaOra()
    {
        QWidget* bersaglio = m_bersaglio;
        if (!m_fuoco || !bersaglio || !m_visibile || m_tipo == Tipo::Nessuno ||
            !bersaglio->isVisible() || !bersaglio->parentWidget()) {
            nascondi();
            return;
        }
        // The ring lives in the nearest ancestor with room for it; a scroll area's viewport
        // or the window itself is as far as it goes, and clips it as it clips the control.
        const int m = margine(m_tipo);
        QWidget* ospite = bersaglio->parentWidget();
        QRect area;
        for (;;) {
            area = QRect(bersaglio->mapTo(ospite, QPoint(0, 0)), bersaglio->size())
                       .adjusted(-m, -m, m, m);
            if (ospite->rect().contains(area) || ospite->isWindow() || eViewport(ospite) ||
                !ospite->parentWidget())
                break;
            ospite = ospite->parentWidget();
        }
        if (m_anello && m_anello->parentWidget() != ospite)
            delete m_anello.data();
        if (!m_anello)
            m_anello = new AnelloFuoco(ospite);
        bool ok = false;
        const qreal raggio = bersaglio->property("raggioFuoco").toReal(&ok);
        m_anello->imposta(m_tipo, ok ? raggio : RAGGIO_PREDEFINITO);
        m_anello->setGeometry(area);
        m_anello->raise();
        m_anello->show();
    }

    bool m_tastiera = false;
    bool m_collocando = false;
    bool m_daRicollocare = false;
    QPointer<QWidget> m_fuoco;
    QPointer<QWidget> m_bersaglio;
    Tipo m_tipo = Tipo::Nessuno;
    bool m_visibile = false;
    QPointer<AnelloFuoco> m_anello;
};

} // namespace

void installaAnelloFuoco(QApplication& applicazione)
{
    static QPointer<Gestore> gestore;
    if (gestore)
        return;
    gestore = new Gestore(&applicazione);
    applicazione.installEventFilter(gestore);
}

} // namespace orvek::ui
