#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

// The icons of the screens: SVG files in resources/icons (Bootstrap Icons and two of our own),
// drawn in any one colour at any size.
namespace orvek::ui {

enum class Simbolo {
    Dashboard,
    Preventivi,
    Contratti,
    Cantieri,
    Personale,
    Esci,
    Edificio,
    ScudoAvviso,
    Documento,
    Freccia,
    Persona,
    Triangolo,
    Lucchetto,
    Vassoio,
    Chiudi,
    Piu,
    Matita,
    Cestino,
    Su,
    Giu,
    Copia,
    Pdf,
    Calendario,
    Giornale,
    Attrezzi,
    Conferma,
    Cerca,
    Cono,
    Orologio,
    Immagine,
    Graffetta,
    Scarica,
    // Contacts and stored files of the personnel page.
    Telefono,
    Busta,
    ApriEsterno,
    Nuvola,
    Fotocamera,
    PersonaConferma,
};

// The resource path of the symbol's SVG.
QString risorsaSimbolo(Simbolo simbolo);
// The symbol in `colore` (its opacity included) on a transparent square of `lato` logical pixels.
QPixmap pixmapSimbolo(Simbolo simbolo, const QColor& colore, int lato, qreal scala = 1.0);
// For buttons: the symbol in `colore`, sharp at 1× and 2×.
QIcon iconaSimbolo(Simbolo simbolo, const QColor& colore, int lato = 16);

// A fixed-size widget showing one symbol; ignored by assistive technology.
class VistaSimbolo : public QWidget {
    Q_OBJECT

public:
    VistaSimbolo(Simbolo simbolo, const QColor& colore, int lato, QWidget* genitore = nullptr);
    Simbolo simbolo() const { return m_simbolo; }
    const QColor& colore() const { return m_colore; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Simbolo m_simbolo;
    QColor m_colore;
    int m_lato;
};

} // namespace orvek::ui
