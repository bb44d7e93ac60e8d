#pragma once

#include <QColor>

// The application's colours: notte (night blue), cantiere (site orange), cemento (concrete
// grey) and the three signal colours. Stylesheet and custom painting both read from here.
namespace orvek::ui {

inline const QColor NOTTE_100{0xe2, 0xe7, 0xf0};
inline const QColor NOTTE_200{0xc5, 0xce, 0xe0};
inline const QColor NOTTE_300{0x9a, 0xa9, 0xc6};
inline const QColor NOTTE_600{0x35, 0x48, 0x6d};
inline const QColor NOTTE_700{0x25, 0x35, 0x58};
inline const QColor NOTTE_800{0x1a, 0x28, 0x47};
inline const QColor NOTTE_900{0x14, 0x21, 0x3d};
inline const QColor NOTTE_950{0x0b, 0x12, 0x25};

inline const QColor CANTIERE_50{0xff, 0xf8, 0xeb};
inline const QColor CANTIERE_100{0xfe, 0xec, 0xc7};
inline const QColor CANTIERE_400{0xfc, 0xb0, 0x24};
inline const QColor CANTIERE_500{0xfc, 0xa3, 0x11};
inline const QColor CANTIERE_600{0xe0, 0x84, 0x04};
inline const QColor CANTIERE_700{0xb9, 0x63, 0x07};
inline const QColor CANTIERE_800{0x96, 0x4e, 0x0d};

inline const QColor CEMENTO_50{0xfa, 0xfa, 0xfa};
inline const QColor CEMENTO_100{0xf2, 0xf2, 0xf2};
inline const QColor CEMENTO_200{0xe5, 0xe5, 0xe5};
inline const QColor CEMENTO_300{0xd4, 0xd4, 0xd4};
inline const QColor CEMENTO_400{0xa3, 0xa3, 0xa3};
inline const QColor CEMENTO_500{0x73, 0x73, 0x73};
inline const QColor CEMENTO_600{0x52, 0x52, 0x52};

inline const QColor VALIDO{0x16, 0xa3, 0x4a};
inline const QColor SCADUTO{0xdc, 0x26, 0x26};
inline const QColor INFO{0x02, 0x84, 0xc7};

inline const QColor BIANCO{0xff, 0xff, 0xff};

// A colour "at" a percentage: the same colour with that opacity.
inline QColor conOpacita(QColor colore, double opacita)
{
    colore.setAlphaF(static_cast<float>(opacita));
    return colore;
}

} // namespace orvek::ui
