// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// What waits for a window's first frame runs once, after that frame has been
// painted, or after its time when the window is never drawn.
#include "window/primer_cuadro.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

namespace {

class VentanaContada : public QWidget
{
public:
    int pintadas = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++pintadas; }
};

} // namespace

class TestPrimerCuadro : public QObject
{
    Q_OBJECT

private slots:
    void una_vez_tras_el_primer_cuadro_data();
    void una_vez_tras_el_primer_cuadro();
};

void TestPrimerCuadro::una_vez_tras_el_primer_cuadro_data()
{
    QTest::addColumn<bool>("mostrada");
    QTest::addColumn<int>("espera_maxima_ms");
    QTest::addColumn<bool>("pintada_antes"); // when it runs

    QTest::newRow("shown: after its first paint") << true << 60'000 << true;
    QTest::newRow("never drawn: after its time") << false << 200 << false;
}

void TestPrimerCuadro::una_vez_tras_el_primer_cuadro()
{
    QFETCH(bool, mostrada);
    QFETCH(int, espera_maxima_ms);
    QFETCH(bool, pintada_antes);

    VentanaContada ventana;
    ventana.resize(200, 100);
    int veces = 0;
    int pintadas_al_correr = -1;
    qint64 corrida_ms = -1;
    QElapsedTimer reloj;
    reloj.start();
    tras_primer_cuadro(&ventana, espera_maxima_ms, [&] {
        ++veces;
        pintadas_al_correr = ventana.pintadas;
        corrida_ms = reloj.elapsed();
    });
    // Not while the event loop merely runs: never before its time, which a
    // coarse timer may shorten by 5 %.
    const qint64 a_tiempo_ms = espera_maxima_ms - espera_maxima_ms / 20;
    QCoreApplication::processEvents();
    QVERIFY(veces == 0 || corrida_ms >= a_tiempo_ms);

    if (mostrada) {
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    }
    QTRY_COMPARE(veces, 1);
    QCOMPARE(pintadas_al_correr > 0, pintada_antes);
    if (!mostrada)
        QVERIFY(corrida_ms >= a_tiempo_ms);

    // Later frames, or the window shown at last, run nothing more.
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    ventana.repaint();
    QTest::qWait(100);
    QCOMPARE(veces, 1);
}

QTEST_MAIN(TestPrimerCuadro)
#include "tst_primer_cuadro.moc"
