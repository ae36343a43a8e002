// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "settings/colocacion.h"

#include <QTest>

namespace {

// The window stays where it was saved.
const QRect QUEDA;

const QSize MINIMO(450, 650);

// A 1920 × 1080 screen with a 40-pixel task bar at the bottom: its available
// area ends at x 1919 and y 1039.
const QRect PRINCIPAL(0, 0, 1920, 1040);
// A second screen to the right of it, shorter.
const QRect DERECHA(1920, 0, 1280, 984);
// A second screen to the left of it, lower down.
const QRect IZQUIERDA(-1280, 200, 1280, 1024);

// Where a 500 × 750 window comes back on PRINCIPAL.
const QRect RESCATADA(1420, 0, 500, 750);

} // namespace

Q_DECLARE_METATYPE(VentanaAGuardar)

class TstColocacion : public QObject
{
    Q_OBJECT

private slots:
    void rescatar_data();
    void rescatar();
    void por_defecto_data();
    void por_defecto();
    void a_guardar_data();
    void a_guardar();
};

void TstColocacion::rescatar_data()
{
    QTest::addColumn<QRect>("guardada");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("principal");
    QTest::addColumn<QRect>("esperada");

    const QList<QRect> una{PRINCIPAL};

    // Still showing on the one screen, however little: as saved.
    QTest::newRow("on the screen") << QRect(100, 100, 500, 750) << una << PRINCIPAL << QUEDA;
    QTest::newRow("partly off the right edge")
        << QRect(1800, 100, 500, 750) << una << PRINCIPAL << QUEDA;
    QTest::newRow("partly above the top")
        << QRect(100, -700, 500, 750) << una << PRINCIPAL << QUEDA;
    QTest::newRow("area larger than the screen, covering it")
        << QRect(-100, -100, 2200, 1300) << una << PRINCIPAL << QUEDA;

    // One pixel on the area, or one pixel beyond it, on each side.
    QTest::newRow("last column on the right")
        << QRect(1919, 100, 500, 750) << una << PRINCIPAL << QUEDA;
    QTest::newRow("just right of the area")
        << QRect(1920, 100, 500, 750) << una << PRINCIPAL << RESCATADA;
    QTest::newRow("first column on the left")
        << QRect(-499, 100, 500, 750) << una << PRINCIPAL << QUEDA;
    QTest::newRow("just left of the area")
        << QRect(-500, 100, 500, 750) << una << PRINCIPAL << RESCATADA;
    QTest::newRow("first row at the top")
        << QRect(100, -749, 500, 750) << una << PRINCIPAL << QUEDA;
    QTest::newRow("just above the area")
        << QRect(100, -750, 500, 750) << una << PRINCIPAL << RESCATADA;
    QTest::newRow("last row at the bottom")
        << QRect(100, 1039, 500, 750) << una << PRINCIPAL << QUEDA;
    QTest::newRow("just below the area, on the task bar")
        << QRect(100, 1040, 500, 750) << una << PRINCIPAL << RESCATADA;
    QTest::newRow("far away") << QRect(30000, -30000, 500, 750) << una << PRINCIPAL << RESCATADA;

    // Two screens.
    const QList<QRect> dos{PRINCIPAL, DERECHA};
    QTest::newRow("on the second screen")
        << QRect(2000, 100, 500, 750) << dos << PRINCIPAL << QUEDA;
    QTest::newRow("second screen unplugged")
        << QRect(2000, 100, 500, 750) << una << PRINCIPAL << RESCATADA;
    QTest::newRow("below the shorter second screen, right of the first")
        << QRect(2000, 984, 500, 750) << dos << PRINCIPAL << RESCATADA;
    QTest::newRow("across both screens") << QRect(1700, 100, 500, 750) << dos << PRINCIPAL << QUEDA;

    // A screen left of the primary one has negative coordinates.
    const QList<QRect> izquierda{IZQUIERDA, PRINCIPAL};
    QTest::newRow("on the left screen")
        << QRect(-1000, 300, 500, 750) << izquierda << PRINCIPAL << QUEDA;
    QTest::newRow("left of the left screen")
        << QRect(-1780, 300, 500, 750) << izquierda << PRINCIPAL << RESCATADA;
    QTest::newRow("above the lower left screen, left of the primary")
        << QRect(-1000, -550, 500, 750) << izquierda << PRINCIPAL << RESCATADA;
    QTest::newRow("left screen unplugged")
        << QRect(-1000, 300, 500, 750) << una << PRINCIPAL << RESCATADA;

    // The primary screen away from the origin, listed after another one.
    QTest::newRow("primary right of another screen")
        << QRect(-2000, 100, 500, 750)
        << QList<QRect>{QRect(0, 200, 1280, 1024), QRect(1280, 0, 1920, 1040)}
        << QRect(1280, 0, 1920, 1040) << QRect(2700, 0, 500, 750);
    QTest::newRow("primary with a panel at the top")
        << QRect(5000, 100, 500, 750) << QList<QRect>{QRect(0, 32, 1920, 1048)}
        << QRect(0, 32, 1920, 1048) << QRect(1420, 32, 500, 750);

    // The size: shrunk to the area, never below the minimum.
    const QRect portatil(0, 0, 1366, 728);
    QTest::newRow("larger than the area")
        << QRect(3000, 0, 1600, 900) << QList<QRect>{portatil} << portatil << portatil;
    QTest::newRow("wider than the area") << QRect(3000, 0, 1600, 700) << QList<QRect>{portatil}
                                         << portatil << QRect(0, 0, 1366, 700);
    QTest::newRow("taller than the area") << QRect(3000, 0, 500, 900) << QList<QRect>{portatil}
                                          << portatil << QRect(866, 0, 500, 728);
    QTest::newRow("saved below the minimum")
        << QRect(5000, 0, 300, 400) << una << PRINCIPAL << QRect(1470, 0, 450, 650);
    const QRect baja(0, 0, 800, 600);
    QTest::newRow("area lower than the minimum")
        << QRect(3000, 0, 500, 750) << QList<QRect>{baja} << baja << QRect(300, 0, 500, 650);
    const QRect diminuta(100, 40, 400, 600);
    QTest::newRow("area smaller than the minimum, kept at its left edge")
        << QRect(3000, 0, 500, 750) << QList<QRect>{diminuta} << diminuta
        << QRect(100, 40, 450, 650);
}

void TstColocacion::rescatar()
{
    QFETCH(QRect, guardada);
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, principal);
    QFETCH(QRect, esperada);

    QCOMPARE(rescatar_geometria(guardada, areas, principal, MINIMO).value_or(QUEDA), esperada);
}

void TstColocacion::por_defecto_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QMargins>("marco");
    QTest::addColumn<QRect>("esperada");

    QTest::newRow("no frame known (X11 before the window manager)")
        << PRINCIPAL << QMargins() << QRect(1420, 0, 500, 1040);
    // Title bar and borders inside the area: the frame's top at its top, its
    // bottom edge at its bottom, its right border at its right edge.
    QTest::newRow("frame of Qt's own (Wayland, no server-side decorations)")
        << QRect(0, 0, 1920, 1080) << QMargins(5, 34, 5, 5) << QRect(1415, 34, 500, 1041);
    QTest::newRow("area not at the origin")
        << DERECHA << QMargins(1, 30, 1, 1) << QRect(2699, 30, 500, 953);
}

void TstColocacion::por_defecto()
{
    QFETCH(QRect, area);
    QFETCH(QMargins, marco);
    QFETCH(QRect, esperada);

    const QRect ventana = geometria_por_defecto(area, marco, 500);
    QCOMPARE(ventana, esperada);
    QVERIFY(area.contains(ventana.marginsAdded(marco)));
}

void TstColocacion::a_guardar_data()
{
    QTest::addColumn<VentanaAGuardar>("ventana");
    QTest::addColumn<QRect>("esperada");

    const QPoint pos(300, 147);
    const QSize tamano(520, 760);
    const QRect normal(305, 180, 516, 731);
    const QPoint borde(5, 33);
    // What X11 and Windows save, as always.
    QTest::newRow("normal") << VentanaAGuardar{pos, tamano, true, normal, borde, std::nullopt}
                            << QRect(pos, tamano);
    // The size it has, the frame's corner it will have again.
    QTest::newRow("maximized") << VentanaAGuardar{QPoint(0, 0), QSize(1920, 1010), false, normal,
                                                  borde,        std::nullopt}
                               << QRect(300, 147, 516, 731);
    // Wayland's 0, 0 is no position.
    QTest::newRow("position unknown")
        << VentanaAGuardar{QPoint(0, 0), tamano, true, normal, {}, QPoint(1420, 12)}
        << QRect(1420, 12, 520, 760);
    QTest::newRow("position unknown, full screen")
        << VentanaAGuardar{QPoint(0, 0), QSize(1920, 1080), false, normal, {}, QPoint(1420, 12)}
        << QRect(1420, 12, 516, 731);
}

void TstColocacion::a_guardar()
{
    QFETCH(VentanaAGuardar, ventana);
    QFETCH(QRect, esperada);

    QCOMPARE(geometria_a_guardar(ventana), esperada);
}

QTEST_APPLESS_MAIN(TstColocacion)
#include "tst_colocacion.moc"
