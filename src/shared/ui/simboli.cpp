/*
 * Turns a symbol into a coloured pixmap, an icon or a small widget. risorsaSimbolo names the SVG
 * resource, sorgente reads its text once, and pixmapSimbolo puts the colour into that text,
 * renders it and caches the result; iconaSimbolo and VistaSimbolo both draw through it. The two
 * caches are static and have no lock, so these functions belong on the GUI thread, where widgets
 * and pixmaps are used anyway.
 */
#include "shared/ui/simboli.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace orvek::ui {

// A new enumerator needs a case here too, holding the file name without folder or extension:
// Cestino gives "trash" and so ":/orvek/icone/trash.svg". Two symbols may share a file, as
// Preventivi and Documento do.
QString risorsaSimbolo(Simbolo simbolo)
{
    const char* nome = "";
    switch (simbolo) {
    case Simbolo::Dashboard:
        nome = "grid";
        break;
    case Simbolo::Preventivi:
        nome = "file-earmark-text";
        break;
    case Simbolo::Contratti:
        nome = "contratto";
        break;
    case Simbolo::Cantieri:
        nome = "elmetto";
        break;
    case Simbolo::Personale:
        nome = "people";
        break;
    case Simbolo::Esci:
        nome = "box-arrow-right";
        break;
    case Simbolo::Edificio:
        nome = "building";
        break;
    case Simbolo::ScudoAvviso:
        nome = "shield-exclamation";
        break;
    case Simbolo::Documento:
        nome = "file-earmark-text";
        break;
    case Simbolo::Freccia:
        nome = "arrow-right";
        break;
    case Simbolo::Persona:
        nome = "person";
        break;
    case Simbolo::Triangolo:
        nome = "exclamation-triangle";
        break;
    case Simbolo::Lucchetto:
        nome = "lock";
        break;
    case Simbolo::Vassoio:
        nome = "inbox";
        break;
    case Simbolo::Chiudi:
        nome = "x-lg";
        break;
    case Simbolo::Piu:
        nome = "plus-lg";
        break;
    case Simbolo::Matita:
        nome = "pencil";
        break;
    case Simbolo::Cestino:
        nome = "trash";
        break;
    case Simbolo::Su:
        nome = "arrow-up";
        break;
    case Simbolo::Giu:
        nome = "arrow-down";
        break;
    case Simbolo::Copia:
        nome = "files";
        break;
    case Simbolo::Pdf:
        nome = "file-earmark-pdf";
        break;
    case Simbolo::Calendario:
        nome = "calendar3";
        break;
    case Simbolo::Giornale:
        nome = "journal-text";
        break;
    case Simbolo::Attrezzi:
        nome = "tools";
        break;
    case Simbolo::Conferma:
        nome = "check-lg";
        break;
    case Simbolo::Cerca:
        nome = "search";
        break;
    case Simbolo::Cono:
        nome = "cone-striped";
        break;
    case Simbolo::Orologio:
        nome = "clock";
        break;
    case Simbolo::Immagine:
        nome = "image";
        break;
    case Simbolo::Graffetta:
        nome = "paperclip";
        break;
    case Simbolo::Scarica:
        nome = "download";
        break;
    case Simbolo::Telefono:
        nome = "telephone";
        break;
    case Simbolo::Busta:
        nome = "envelope";
        break;
    case Simbolo::ApriEsterno:
        nome = "box-arrow-up-right";
        break;
    case Simbolo::Nuvola:
        nome = "cloud-rain";
        break;
    case Simbolo::Fotocamera:
        nome = "camera";
        break;
    case Simbolo::PersonaConferma:
        nome = "person-check";
        break;
    }
    return QStringLiteral(":/orvek/icone/%1.svg").arg(QLatin1StringView(nome));
}

namespace {

// The SVG text of a symbol, read once.
const QByteArray& sorgente(Simbolo simbolo)
{
    // The returned reference points into this hash, and a later insertion can move its entries:
    // callers should copy the text before asking for another symbol.
    static QHash<int, QByteArray> letti;
    auto it = letti.find(static_cast<int>(simbolo));
    if (it == letti.end()) {
        QFile file(risorsaSimbolo(simbolo));
        QByteArray testo;
        if (file.open(QIODevice::ReadOnly))
            testo = file.readAll();
        // A file that does not open is stored as empty text, so it is not tried again and its
        // symbol draws nothing.
        it = letti.insert(static_cast<int>(simbolo), testo);
    }
    return *it;
}

} // namespace

QPixmap pixmapSimbolo(Simbolo simbolo, const QColor& colore, int lato, qreal scala)
{
    // Drawn often (sidebar, table rows): keep what was drawn.
    static QHash<QString, QPixmap> disegnati;
    // The key holds everything that changes the drawing, opacity included through rgba().
    // Triangolo (11) in opaque SCADUTO at 20 pixels and scale 1 gives "11|4292617766|20|1".
    const QString chiave = QStringLiteral("%1|%2|%3|%4")
                               .arg(static_cast<int>(simbolo))
                               .arg(colore.rgba())
                               .arg(lato)
                               .arg(scala);
    if (auto it = disegnati.constFind(chiave); it != disegnati.constEnd())
        return *it;

    QByteArray testo = sorgente(simbolo);
    // The SVGs take their colour from the word currentColor. The #rrggbb form drops the opacity,
    // which the painter applies below.
    testo.replace("currentColor", colore.name(QColor::HexRgb).toLatin1());
    QSvgRenderer disegnatore(testo);
    // The pixmap is sized in device pixels but painted in logical ones: 16 at scale 2 makes 32 by
    // 32 pixels, while the render rectangle stays 16 by 16.
    QPixmap pm(QSize(lato, lato) * scala);
    pm.setDevicePixelRatio(scala);
    // A new pixmap has undefined content, so it must be cleared before the symbol is drawn over
    // it.
    pm.fill(Qt::transparent);
    {
        QPainter pittore(&pm);
        pittore.setRenderHint(QPainter::Antialiasing);
        pittore.setOpacity(colore.alphaF());
        disegnatore.render(&pittore, QRectF(0, 0, lato, lato));
    }
    // Emptying the whole cache bounds its memory without tracking use: it holds at most 513
    // drawings, and those dropped are drawn again on demand.
    if (disegnati.size() > 512)
        disegnati.clear();
    disegnati.insert(chiave, pm);
    return pm;
}

QIcon iconaSimbolo(Simbolo simbolo, const QColor& colore, int lato)
{
    QIcon icona;
    // QIcon picks between the two by the screen's pixel ratio; at the default side they measure 16
    // and 32 device pixels.
    icona.addPixmap(pixmapSimbolo(simbolo, colore, lato, 1.0));
    icona.addPixmap(pixmapSimbolo(simbolo, colore, lato, 2.0));
    return icona;
}

VistaSimbolo::VistaSimbolo(Simbolo simbolo, const QColor& colore, int lato, QWidget* genitore)
    : QWidget(genitore), m_simbolo(simbolo), m_colore(colore), m_lato(lato)
{
    setFixedSize(lato, lato);
    // Clicks pass through to the widget underneath, so a symbol placed on something clickable does
    // not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VistaSimbolo::paintEvent(QPaintEvent*)
{
    QPainter pittore(this);
    // The ratio is read at every paint, so the symbol stays sharp after the window moves to a
    // screen with another scale.
    pittore.drawPixmap(0, 0, pixmapSimbolo(m_simbolo, m_colore, m_lato, devicePixelRatioF()));
}

} // namespace orvek::ui
