// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// When the dark title bar is asked for again on Windows: after each change of
// palette, theme or system colours, once Qt has handled it (Qt turns the bar
// light then). The request itself is a stand-in that counts; Wine draws its
// own title bar, so the bar's colour cannot be seen here.
#include "window/cambio_de_colores.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <windows.h>

namespace {

// WM_DWMCOLORIZATIONCOLORCHANGED.
constexpr UINT COLOR_DE_DWM = 0x0320;

struct Mensaje
{
    UINT mensaje;
    const wchar_t *ajuste; // WM_SETTINGCHANGE's lParam
};

} // namespace

Q_DECLARE_METATYPE(QList<Mensaje>)

class TestCambioDeColores : public QObject
{
    Q_OBJECT

private slots:
    void mensajes_del_sistema_data();
    void mensajes_del_sistema();
    void paleta_de_la_aplicacion();
};

void TestCambioDeColores::mensajes_del_sistema_data()
{
    QTest::addColumn<QList<Mensaje>>("mensajes");
    QTest::addColumn<int>("pedidos");

    QTest::newRow("Windows switches between light and dark")
        << QList<Mensaje>{{WM_SETTINGCHANGE, L"ImmersiveColorSet"}} << 1;
    QTest::newRow("the theme") << QList<Mensaje>{{WM_THEMECHANGED, nullptr}} << 1;
    QTest::newRow("the system's colours") << QList<Mensaje>{{WM_SYSCOLORCHANGE, nullptr}} << 1;
    QTest::newRow("the accent colour") << QList<Mensaje>{{COLOR_DE_DWM, nullptr}} << 1;
    QTest::newRow("one change, several messages")
        << QList<Mensaje>{{WM_SETTINGCHANGE, L"ImmersiveColorSet"},
                          {WM_THEMECHANGED, nullptr},
                          {WM_SYSCOLORCHANGE, nullptr}}
        << 1;
    QTest::newRow("another setting") << QList<Mensaje>{{WM_SETTINGCHANGE, L"Environment"}} << 0;
    QTest::newRow("a setting without a name") << QList<Mensaje>{{WM_SETTINGCHANGE, nullptr}} << 0;
    QTest::newRow("another message") << QList<Mensaje>{{WM_SIZE, nullptr}} << 0;
}

// Each message as Qt's event loop hands it to the native filters, before
// Qt's own window procedure sees it.
void TestCambioDeColores::mensajes_del_sistema()
{
    QFETCH(QList<Mensaje>, mensajes);
    QFETCH(int, pedidos);

    QWidget ventana;
    int pedidas = 0;
    al_cambiar_colores(&ventana, [&pedidas] { ++pedidas; });
    for (const Mensaje &mensaje : mensajes) {
        MSG msg{};
        msg.message = mensaje.mensaje;
        msg.lParam = reinterpret_cast<LPARAM>(mensaje.ajuste);
        qintptr resultado = 0;
        QVERIFY(!QAbstractEventDispatcher::instance()->filterNativeEvent("windows_generic_MSG",
                                                                         &msg, &resultado));
    }
    // Not yet: Qt has still to handle it.
    QCOMPARE(pedidas, 0);
    QCoreApplication::processEvents();
    QCOMPARE(pedidas, pedidos);
}

// A top-level window hears of it through its native window.
void TestCambioDeColores::paleta_de_la_aplicacion()
{
    QWidget ventana;
    ventana.winId();
    int pedidas = 0;
    al_cambiar_colores(&ventana, [&pedidas] { ++pedidas; });
    QPalette paleta = QApplication::palette();
    paleta.setColor(QPalette::Window, Qt::darkGray);
    QApplication::setPalette(paleta);
    QCOMPARE(pedidas, 0);
    // Posted to the native window, where Qt turns the bar light, then asked
    // for again: once.
    QTRY_COMPARE(pedidas, 1);
    QCoreApplication::processEvents();
    QCOMPARE(pedidas, 1);
}

QTEST_MAIN(TestCambioDeColores)
#include "tst_cambio_de_colores.moc"
