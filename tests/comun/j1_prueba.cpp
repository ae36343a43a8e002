// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
#include "j1_prueba.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// Works down the path one key per call and rebuilds on the way back: Qt's containers are values,
// so each level changes a copy of its child and puts it back. `camino` is a copy too and must hold
// at least one key.
QJsonValue cambiar(const QJsonValue &nodo, QStringList camino, const QJsonValue &valor)
{
    const QString clave = camino.takeFirst();
    if (nodo.isArray()) {
        QJsonArray lista = nodo.toArray();
        bool es_indice = false;
        const qsizetype i = clave.toInt(&es_indice);
        // In a list of 2, index 2 passes as the last key and appends; "2/x", 3 or a word ends the
        // test run.
        if (!es_indice || i < 0 || i > lista.size() || (i == lista.size() && !camino.isEmpty()))
            qFatal("the j1 document has no element %s", qPrintable(clave));
        if (i == lista.size())
            lista.append(valor);
        else if (!camino.isEmpty())
            lista.replace(i, cambiar(lista.at(i), camino, valor));
        else if (valor.isUndefined())
            lista.removeAt(i);
        else
            lista.replace(i, valor);
        return lista;
    }
    // Anything but a list counts as an object, a missing member as an empty one: "a/b" on {} gives
    // {"a": {"b": valor}}.
    QJsonObject objeto = nodo.toObject();
    if (!camino.isEmpty())
        objeto.insert(clave, cambiar(objeto.value(clave), camino, valor));
    else if (valor.isUndefined())
        objeto.remove(clave);
    else
        objeto.insert(clave, valor);
    return objeto;
}

} // namespace

QByteArray documento_j1()
{
    QFile archivo(QStringLiteral(":/comun/documento_j1.json"));
    if (!archivo.open(QIODevice::ReadOnly))
        qFatal("documento_j1.json missing from the tests' resources");
    return archivo.readAll();
}

QByteArray j1_cambiado(const QString &camino, const QJsonValue &valor, const QByteArray &documento)
{
    // The root must be an object. An empty `camino` still splits into one key, the empty name, so
    // cambiar always has one to take.
    const QJsonValue raiz(QJsonDocument::fromJson(documento).object());
    return QJsonDocument(cambiar(raiz, camino.split(u'/'), valor).toObject()).toJson();
}

QString detalles_j1(const QString &location)
{
    return QStringLiteral("Location: %1\n"
                          "Condition: Sunny\n"
                          "Temperature: 23°C\n"
                          "Feels Like: 25°C\n"
                          "Dew Point: 16°C\n"
                          "Humidity: 65%\n"
                          "Wind: 11 km/h (NNE)\n"
                          "Visibility: 10 km\n"
                          "Barometer: 1015 mb\n"
                          "UV Index: 6\n"
                          "Sunrise: 07:12 AM\n"
                          "Sunset: 06:45 PM")
        .arg(location);
}
