/*
 * Builds form fields as a column of label, control and note line. Input, Textarea and Select each
 * create their control, hand it to the Campo base and keep a typed pointer to that same widget.
 * Error and hint both pass through aggiorna, which updates the note, the properties the stylesheet
 * selects on and the accessible description. Two local helpers complete the controls: a combo box
 * that paints its own arrow and shortened text, and a grip that changes a text area's height.
 */
#include "shared/ui/campo.h"

#include "shared/ui/accessibilita.h"
#include "shared/ui/palette.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

namespace orvek::ui {

namespace {

// The stylesheet hides the native arrow together with the native button: draw a chevron. The
// field is as wide as its place, not as its longest option: a chosen text too long for it ends
// in "…" and shows whole in the tooltip (and in the list).
class Tendina : public QComboBox {
public:
    Tendina()
    {
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setMinimumContentsLength(12);
        connect(this, &QComboBox::currentIndexChanged, this, [this] { aggiornaSuggerimento(); });
    }

protected:
    void resizeEvent(QResizeEvent* evento) override
    {
        QComboBox::resizeEvent(evento);
        // The point where the text is cut moves with the width, so the tooltip is decided again.
        aggiornaSuggerimento();
    }

    void paintEvent(QPaintEvent*) override
    {
        {
            // The inner block ends this painter before disegnaFreccia opens another: a widget can
            // have only one active painter at a time.
            QStylePainter pittore(this);
            QStyleOptionComboBox opzione;
            initStyleOption(&opzione);
            pittore.drawComplexControl(QStyle::CC_ComboBox, opzione);
            opzione.currentText =
                fontMetrics().elidedText(opzione.currentText, Qt::ElideRight, spazioTesto());
            pittore.drawControl(QStyle::CE_ComboBoxLabel, opzione);
        }
        disegnaFreccia();
    }

private:
    // The style's text area less 2 px is the limit for both the shortened text and the tooltip, so
    // they agree on when a text is too long.
    int spazioTesto() const
    {
        QStyleOptionComboBox opzione;
        initStyleOption(&opzione);
        return style()
                   ->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxEditField,
                                    this)
                   .width() -
               2;
    }

    void aggiornaSuggerimento()
    {
        const QString testo = currentText();
        setToolTip(fontMetrics().horizontalAdvance(testo) > spazioTesto() ? testo : QString());
    }

    void disegnaFreccia()
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(QPen(isEnabled() ? CEMENTO_500 : CEMENTO_400, 1.5, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        // In a 200 by 40 field the centre is (182, 20) and the line runs (178, 18), (182, 22),
        // (186, 18).
        const QPointF centro(width() - 18, height() / 2.0);
        const QPointF punte[] = {centro + QPointF(-4, -2), centro + QPointF(0, 2),
                                 centro + QPointF(4, -2)};
        pittore.drawPolyline(punte, 3);
    }
};

// The corner grip of a text area: dragging it changes the field's height only, as the
// vertical-only resize handle of a text area does.
class Maniglia : public QWidget {
public:
    // A child of the text field itself, so it lies over it and is deleted with it; the event
    // filter lets it follow the field's resizes. The area must already have its field.
    explicit Maniglia(Textarea* area) : QWidget(area->campo()), m_area(area)
    {
        setObjectName(QStringLiteral("manigliaTextarea"));
        setFixedSize(LATO, LATO);
        setCursor(Qt::SizeVerCursor);
        parentWidget()->installEventFilter(this);
        colloca();
    }

    static constexpr int LATO = 12;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == parentWidget() && evento->type() == QEvent::Resize)
            colloca();
        return false;
    }

    void mousePressEvent(QMouseEvent* evento) override
    {
        if (evento->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(evento);
        // Global positions: the grip itself moves while the field grows.
        m_inizio = evento->globalPosition().y();
        m_altezzaIniziale = parentWidget()->height();
        m_trascina = true;
        evento->accept();
    }

    void mouseMoveEvent(QMouseEvent* evento) override
    {
        if (!m_trascina)
            return QWidget::mouseMoveEvent(evento);
        // Measured from the press, not from the last move, so rounding does not add up: pressed at
        // y = 500 with height 100, a move to 530 asks for 130. impostaAltezza applies the minimum.
        m_area->impostaAltezza(m_altezzaIniziale + qRound(evento->globalPosition().y() - m_inizio));
        evento->accept();
    }

    void mouseReleaseEvent(QMouseEvent* evento) override
    {
        m_trascina = false;
        evento->accept();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter pittore(this);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setPen(QPen(CEMENTO_400, 1.2, Qt::SolidLine, Qt::RoundCap));
        // Two short diagonals in the corner.
        pittore.drawLine(QPointF(LATO - 2, 3), QPointF(3, LATO - 2));
        pittore.drawLine(QPointF(LATO - 2, 7), QPointF(7, LATO - 2));
    }

private:
    void colloca()
    {
        const QWidget* campo = parentWidget();
        // Inside the border, over the corner the thin scroll bar leaves free.
        move(campo->width() - LATO - 2, campo->height() - LATO - 2);
        raise();
    }

    Textarea* m_area;
    qreal m_inizio = 0;
    int m_altezzaIniziale = 0;
    bool m_trascina = false;
};

// Needed after a dynamic property changes, because Qt does not match property selectors again by
// itself.
void ridisegna(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

} // namespace

// The control must not be null and becomes a child of this widget, which deletes it. aggiorna
// comes last because it writes to both m_nota and m_controllo.
Campo::Campo(const QString& etichetta, QWidget* controllo, QWidget* genitore)
    : QWidget(genitore), m_testoEtichetta(etichetta), m_controllo(controllo)
{
    installaAccessibilita();
    // As tall as label, field and note: a form's spare height is not spread between them.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(6);

    m_etichetta = new QLabel(etichetta, this);
    m_etichetta->setObjectName(QStringLiteral("etichettaCampo"));
    m_etichetta->setBuddy(controllo);
    colonna->addWidget(m_etichetta);

    controllo->setParent(this);
    controllo->setAccessibleName(etichetta);
    colonna->addWidget(controllo);

    m_nota = new QLabel(this);
    m_nota->setObjectName(QStringLiteral("notaCampo"));
    m_nota->setWordWrap(true);
    colonna->addWidget(m_nota);
    aggiorna();
}

void Campo::impostaErrore(const QString& errore)
{
    // Read before m_errore is overwritten: from one message to another the field stays invalid, so
    // only the description event is sent.
    const bool eraInvalido = !m_errore.isEmpty();
    m_errore = errore;
    // Runs before the events, so that whoever reacts to them finds the new line and property.
    aggiorna();
    // Assistive technology hears the field turn invalid, or valid again, and its new line.
    if (eraInvalido != !m_errore.isEmpty()) {
        QAccessible::State cambiato;
        // Marks which flag changed, so it is true also when the field becomes valid again.
        cambiato.invalid = true;
        QAccessibleStateChangeEvent evento(this, cambiato);
        QAccessible::updateAccessibility(&evento);
    }
    QAccessibleEvent descrizione(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descrizione);
}

void Campo::impostaSuggerimento(const QString& suggerimento)
{
    m_suggerimento = suggerimento;
    aggiorna();
    QAccessibleEvent descrizione(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descrizione);
}

// The error takes the line from the hint, which stays stored and returns when the error is
// cleared. With neither, the note is hidden and takes no height in the layout.
void Campo::aggiorna()
{
    const bool invalido = !m_errore.isEmpty();
    const QString riga = invalido ? m_errore : m_suggerimento;
    m_nota->setText(riga);
    m_nota->setVisible(!riga.isEmpty());
    m_nota->setProperty("errore", invalido);
    m_controllo->setProperty("invalido", invalido);
    m_controllo->setAccessibleDescription(riga);
    ridisegna(m_nota);
    ridisegna(m_controllo);
}

// The base class is built first, so controllo() already returns the new QLineEdit and the
// static_cast matches the type just created.
Input::Input(const QString& etichetta, QWidget* genitore)
    : Campo(etichetta, new QLineEdit, genitore), m_campo(static_cast<QLineEdit*>(controllo()))
{
    m_campo->setFixedHeight(40);
}

QString Input::testo() const
{
    return m_campo->text();
}

void Input::impostaTesto(const QString& testo)
{
    m_campo->setText(testo);
}

Textarea::Textarea(const QString& etichetta, QWidget* genitore)
    : Campo(etichetta, new QPlainTextEdit, genitore),
      m_campo(static_cast<QPlainTextEdit*>(controllo()))
{
    // Tab moves on to the next field instead of inserting a tab character.
    m_campo->setTabChangesFocus(true);
    m_campo->setProperty("ridimensionabile", true);
    impostaAltezza(ALTEZZA_INIZIALE);
    // Not kept in a member: its constructor makes it a child of the text field, which deletes it.
    new Maniglia(this);
}

void Textarea::impostaAltezza(int altezza)
{
    m_campo->setFixedHeight(qMax(ALTEZZA_MINIMA, altezza));
}

QString Textarea::testo() const
{
    return m_campo->toPlainText();
}

void Textarea::impostaTesto(const QString& testo)
{
    m_campo->setPlainText(testo);
}

Select::Select(const QString& etichetta, std::vector<OpzioneSelect> opzioni,
               const QString& segnaposto, QWidget* genitore)
    : Campo(etichetta, new Tendina, genitore), m_campo(static_cast<QComboBox*>(controllo())),
      m_segnaposto(segnaposto)
{
    m_campo->setFixedHeight(40);
    impostaOpzioni(opzioni);
}

void Select::impostaOpzioni(const std::vector<OpzioneSelect>& opzioni)
{
    // Read before clear() empties the list; on the constructor's call there is no entry yet and it
    // is empty.
    const QString scelto = valore();
    m_campo->clear();
    // The placeholder carries an empty value, so valore() returns an empty string while it is
    // chosen.
    if (!m_segnaposto.isEmpty())
        m_campo->addItem(m_segnaposto, QString());
    for (const auto& opzione : opzioni) {
        m_campo->addItem(opzione.etichetta, opzione.valore);
        m_campo->setItemData(m_campo->count() - 1, opzione.etichetta, Qt::ToolTipRole);
    }
    impostaValore(scelto);
}

QString Select::valore() const
{
    return m_campo->currentData().toString();
}

void Select::impostaValore(const QString& valore)
{
    const int indice = m_campo->findData(valore);
    // An unknown value selects the first entry. If "b" was chosen and the new list is placeholder,
    // "a", "c", findData gives -1 and index 0 shows the placeholder; without a placeholder it
    // would be "a". Only an empty list gets -1.
    m_campo->setCurrentIndex(indice >= 0 ? indice : (m_campo->count() > 0 ? 0 : -1));
}

} // namespace orvek::ui
