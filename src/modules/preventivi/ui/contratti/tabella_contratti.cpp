#include "modules/preventivi/ui/contratti/tabella_contratti.h"

#include "shared/lib/formato.h"
#include "shared/ui/accessibilita.h"
#include "shared/ui/button.h"
#include "shared/ui/palette.h"
#include "shared/ui/stile.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <memory>

namespace orvek::preventivi {

namespace {

constexpr int MARGINE_CELLA = 16;

ui::Button* pulsantePdf(QWidget* genitore)
{
    auto* pulsante = new ui::Button(QStringLiteral("PDF"), ui::VarianteButton::Fantasma,
                                    ui::DimensioneButton::Sm, genitore);
    pulsante->setObjectName(QStringLiteral("pdfContratto"));
    pulsante->setAccessibleName(QStringLiteral("PDF"));
    pulsante->impostaIconaSinistra(ui::Simbolo::Scarica);
    // A press on the button, even a busy one, is no click on its row.
    pulsante->setAttribute(Qt::WA_NoMousePropagation);
    return pulsante;
}

QFont carattere(int pixel, QFont::Weight peso, bool monospaziato = false)
{
    QFont font;
    if (monospaziato)
        font.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    font.setPixelSize(pixel);
    font.setWeight(peso);
    return font;
}

} // namespace

ModelloContratti::ModelloContratti(QObject* genitore) : QAbstractTableModel(genitore) {}

void ModelloContratti::impostaContratti(const QList<ContrattoElenco>& contratti)
{
    beginResetModel();
    m_righe.clear();
    m_righe.reserve(contratti.size());
    for (const auto& c : contratti) {
        m_righe.append({.contrattoId = c.id,
                        .preventivoId = c.preventivo.id,
                        .numero = c.numero,
                        .committente = c.cliente.ragione_sociale,
                        .oggetto = c.preventivo.oggetto,
                        .cantiere = c.cantiere ? std::optional(c.cantiere->codice) : std::nullopt,
                        .firma = orvek::data(c.data_firma),
                        .importo = euro(c.importo),
                        .pdf = aPdf(c)});
    }
    endResetModel();
}

int ModelloContratti::rowCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int ModelloContratti::columnCount(const QModelIndex& genitore) const
{
    return genitore.isValid() ? 0 : NUMERO_COLONNE;
}

QVariant ModelloContratti::data(const QModelIndex& indice, int ruolo) const
{
    if (!indice.isValid() || indice.row() >= m_righe.size())
        return {};
    const Riga& r = m_righe.at(indice.row());
    const auto colonna = static_cast<Colonna>(indice.column());
    switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        switch (colonna) {
        case Numero:
            return r.numero;
        case Committente:
            return r.committente;
        case Oggetto:
            return r.oggetto;
        case Cantiere:
            return r.cantiere.value_or(QStringLiteral("—"));
        case Firma:
            return r.firma;
        case Importo:
            return r.importo;
        case Pdf:
        case NUMERO_COLONNE:
            break;
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (colonna == Importo ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole:
        switch (colonna) {
        case Numero:
            return carattere(13, QFont::DemiBold, true);
        case Cantiere:
            // The dash of a contract without a site is no code.
            return carattere(r.cantiere ? 13 : 14, QFont::Normal, r.cantiere.has_value());
        case Committente:
            return carattere(14, QFont::Medium);
        case Importo:
            return carattere(14, QFont::DemiBold);
        default:
            return carattere(14, QFont::Normal);
        }
    case Qt::ForegroundRole:
        switch (colonna) {
        case Numero:
        case Committente:
        case Importo:
            return ui::NOTTE_900;
        default:
            return ui::CEMENTO_600;
        }
    case RuoloPreventivo:
        return r.preventivoId;
    default:
        return {};
    }
}

QVariant ModelloContratti::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const
{
    if (orientamento != Qt::Horizontal)
        return {};
    if (ruolo == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (sezione == Importo ? Qt::AlignRight : Qt::AlignLeft));
    if (ruolo != Qt::DisplayRole && ruolo != Qt::AccessibleTextRole)
        return {};
    switch (static_cast<Colonna>(sezione)) {
    case Numero:
        return QStringLiteral("Numero");
    case Committente:
        return QStringLiteral("Committente");
    case Oggetto:
        return QStringLiteral("Oggetto");
    case Cantiere:
        return QStringLiteral("Cantiere");
    case Firma:
        return QStringLiteral("Firma");
    case Importo:
        return QStringLiteral("Importo");
    case Pdf:
        // Only screen readers name the column of the buttons.
        if (ruolo == Qt::AccessibleTextRole)
            return QStringLiteral("PDF");
        break;
    case NUMERO_COLONNE:
        break;
    }
    return {};
}

void DelegatoContratti::paint(QPainter* pittore, const QStyleOptionViewItem& opzione,
                              const QModelIndex& indice) const
{
    pittore->save();
    const QRect area = opzione.rect;
    if (indice.row() == m_rigaSotto)
        pittore->fillRect(area, ui::CEMENTO_50);
    if (indice.row() + 1 < indice.model()->rowCount()) {
        pittore->setPen(ui::CEMENTO_200);
        pittore->drawLine(area.bottomLeft(), area.bottomRight());
    }
    const QFont font = indice.data(Qt::FontRole).value<QFont>();
    pittore->setFont(font);
    pittore->setPen(indice.data(Qt::ForegroundRole).value<QColor>());
    const QRect testo = area.adjusted(MARGINE_CELLA, 0, -MARGINE_CELLA, 0);
    const auto allineamento = indice.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
    const QString scritto =
        QFontMetrics(font).elidedText(indice.data().toString(), Qt::ElideRight, testo.width());
    pittore->drawText(testo, static_cast<int>(allineamento | Qt::TextSingleLine), scritto);
    pittore->restore();
}

QSize DelegatoContratti::sizeHint(const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    // Rounded up, or the widest cell of a column would be cut by its own ellipsis.
    const QFontMetricsF misure(indice.data(Qt::FontRole).value<QFont>());
    const int testo = qCeil(misure.horizontalAdvance(indice.data().toString())) + 1;
    return {testo + 2 * MARGINE_CELLA, TabellaContratti::ALTEZZA_RIGA};
}

void DelegatoContratti::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& opzione,
                                             const QModelIndex&) const
{
    QRect area(QPoint(), editor->sizeHint());
    area.moveCenter(opzione.rect.center());
    area.moveRight(opzione.rect.right() - MARGINE_CELLA);
    editor->setGeometry(area);
}

TabellaContratti::TabellaContratti(ModelloContratti* modello, QWidget* genitore)
    : QTableView(genitore), m_modello(modello), m_delegato(new DelegatoContratti(this))
{
    setObjectName(QStringLiteral("tabellaContratti"));
    setAccessibleName(QStringLiteral("Contratti"));
    // The PDF buttons live in their cells: screen readers must find them there.
    ui::esponiWidgetDelleCelle(this);
    setModel(modello);
    setItemDelegate(m_delegato);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    viewport()->setCursor(Qt::PointingHandCursor);
    viewport()->setAutoFillBackground(false);
    ui::applicaAspettoTabella(this, ui::AspettoTabella::Elenco);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(ALTEZZA_RIGA);

    QHeaderView* testata = horizontalHeader();
    testata->setFixedHeight(ALTEZZA_TESTATA);
    testata->setHighlightSections(false);
    testata->setSectionsClickable(false);
    testata->setMinimumSectionSize(96);
    testata->setSectionResizeMode(QHeaderView::ResizeToContents);
    testata->setSectionResizeMode(ModelloContratti::Oggetto, QHeaderView::Stretch);
    // As wide as its button and the cell's padding, whatever the minimum of the text columns.
    const std::unique_ptr<ui::Button> campione(pulsantePdf(nullptr));
    testata->setSectionResizeMode(ModelloContratti::Pdf, QHeaderView::Fixed);
    testata->resizeSection(ModelloContratti::Pdf, campione->sizeHint().width() + 2 * MARGINE_CELLA);
    QFont maiuscolo = carattere(12, QFont::DemiBold);
    maiuscolo.setCapitalization(QFont::AllUppercase);
    maiuscolo.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    testata->setFont(maiuscolo);

    const auto apri = [this](const QModelIndex& indice) {
        if (indice.isValid())
            Q_EMIT rigaScelta(indice.data(ModelloContratti::RuoloPreventivo).toString());
    };
    connect(this, &QAbstractItemView::clicked, this, apri);
    connect(this, &QAbstractItemView::activated, this, apri);
    connect(this, &QAbstractItemView::entered, this,
            [this](const QModelIndex& indice) { segnaRiga(indice.row()); });
    // The view drops the buttons of the old rows on a reset, before this runs.
    connect(modello, &QAbstractItemModel::modelReset, this, [this] {
        segnaRiga(-1);
        creaPulsantiPdf();
        updateGeometry();
    });
    creaPulsantiPdf();
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateGeometry(); });
}

QSize TabellaContratti::sizeHint() const
{
    const int righe = model() ? model()->rowCount() : 0;
    const QScrollBar* barra = horizontalScrollBar();
    const int altezzaBarra = barra->maximum() > 0 ? barra->sizeHint().height() : 0;
    return {QTableView::sizeHint().width(),
            ALTEZZA_TESTATA + righe * ALTEZZA_RIGA + altezzaBarra + 2 * frameWidth()};
}

QSize TabellaContratti::minimumSizeHint() const
{
    return {QTableView::minimumSizeHint().width(), sizeHint().height()};
}

bool TabellaContratti::viewportEvent(QEvent* evento)
{
    if (evento->type() == QEvent::Leave)
        segnaRiga(-1);
    return QTableView::viewportEvent(evento);
}

void TabellaContratti::impostaPdfInCorso(const QString& contrattoId, bool inCorso)
{
    if (inCorso)
        m_pdfInCorso.insert(contrattoId);
    else
        m_pdfInCorso.remove(contrattoId);
    for (int r = 0; r < m_modello->rowCount(); ++r) {
        if (m_modello->riga(r).contrattoId != contrattoId)
            continue;
        if (auto* pulsante =
                qobject_cast<ui::Button*>(indexWidget(m_modello->index(r, ModelloContratti::Pdf))))
            pulsante->impostaInCaricamento(inCorso);
    }
}

void TabellaContratti::creaPulsantiPdf()
{
    for (int r = 0; r < m_modello->rowCount(); ++r) {
        ui::Button* pulsante = pulsantePdf(viewport());
        pulsante->setToolTip(
            QStringLiteral("Salva il contratto %1 in PDF").arg(m_modello->riga(r).numero));
        pulsante->impostaInCaricamento(m_pdfInCorso.contains(m_modello->riga(r).contrattoId));
        connect(pulsante, &QPushButton::clicked, this, [this, r] { Q_EMIT pdfRichiesto(r); });
        setIndexWidget(m_modello->index(r, ModelloContratti::Pdf), pulsante);
    }
}

void TabellaContratti::segnaRiga(int riga)
{
    m_delegato->impostaRigaSotto(riga);
    viewport()->update();
}

} // namespace orvek::preventivi
