#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
"""overlay.html in a real browser: Debian's Chromium, headless, driven over
the DevTools protocol on a pipe (no port, no package beyond Python's own),
the page opened from file:// and from a loopback HTTP server. The data comes
from Clima's own writers (escribir_datos).

    prueba_overlay.py --escritor ESCRIBIR_DATOS --chromium CHROMIUM --captura PNG
"""

import argparse
import base64
import functools
import http.server
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

ARGS = None
# The bound of every wait, far above the page's read interval, which a loaded
# machine may stretch; the interval itself is checked from the page
# (test_lee_sus_datos_cada_3_s_como_mucho).
PLAZO_S = 30.0


class Chromium:
    """One headless browser and the page it shows, over --remote-debugging-pipe."""

    def __init__(self, programa, perfil):
        comandos_r, self._comandos = os.pipe()
        self._respuestas, respuestas_w = os.pipe()
        opciones = [
            "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update",
            "--disable-sync", "--hide-scrollbars", "--force-device-scale-factor=1",
            "--user-data-dir=" + perfil, "--remote-debugging-pipe",
        ]
        if os.geteuid() == 0:
            opciones.append("--no-sandbox")
        # Chromium's own words (a sandbox it cannot make, say) go to a file
        # that a closed pipe then shows.
        self._registro = os.path.join(perfil, "chromium.log")
        # The protocol's pipe is the browser's descriptors 3 and 4.
        with open(self._registro, "wb") as registro:
            self.proceso = subprocess.Popen(
                ["sh", "-c", 'exec "$0" "$@" 3<&%d 4>&%d' % (comandos_r, respuestas_w),
                 programa] + opciones + ["about:blank"],
                pass_fds=(comandos_r, respuestas_w), stdout=subprocess.DEVNULL,
                stderr=registro)
        os.close(comandos_r)
        os.close(respuestas_w)
        self._leido = b""
        self._siguiente = 0
        self.eventos = []
        destino = next(t for t in self.enviar("Target.getTargets")["targetInfos"]
                       if t["type"] == "page")
        self._sesion = self.enviar("Target.attachToTarget", targetId=destino["targetId"],
                                   flatten=True)["sessionId"]
        for metodo in ("Page.enable", "Runtime.enable", "Network.enable"):
            self.pagina(metodo)
        # The page's clock, moved forward by window.__desfase ms, for the age.
        self.pagina("Page.addScriptToEvaluateOnNewDocument", source=(
            "(() => { const real = Date.now; window.__desfase = 0;"
            " Date.now = () => real.call(Date) + window.__desfase; })();"))
        self.pagina("Emulation.setDefaultBackgroundColorOverride",
                    color={"r": 0, "g": 0, "b": 0, "a": 0})
        self.tamano(1920, 1080)

    def cerrar(self):
        try:
            self.enviar("Browser.close")
        except (OSError, RuntimeError):
            pass
        try:
            self.proceso.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proceso.kill()
            self.proceso.wait()
        os.close(self._comandos)
        os.close(self._respuestas)

    def enviar(self, metodo, sesion=None, **parametros):
        self._siguiente += 1
        mensaje = {"id": self._siguiente, "method": metodo, "params": parametros}
        if sesion:
            mensaje["sessionId"] = sesion
        os.write(self._comandos, json.dumps(mensaje).encode() + b"\0")
        while True:
            respuesta = self._mensaje()
            if respuesta.get("id") == self._siguiente:
                if "error" in respuesta:
                    raise RuntimeError("%s: %s" % (metodo, respuesta["error"]))
                return respuesta.get("result", {})
            if "method" in respuesta:
                self.eventos.append(respuesta)

    def pagina(self, metodo, **parametros):
        return self.enviar(metodo, sesion=self._sesion, **parametros)

    def _mensaje(self):
        while b"\0" not in self._leido:
            trozo = os.read(self._respuestas, 1 << 16)
            if not trozo:
                with open(self._registro, "rb") as registro:
                    ultimas = registro.read().decode(errors="replace").splitlines()[-5:]
                raise RuntimeError("Chromium closed its pipe: " + " | ".join(ultimas))
            self._leido += trozo
        mensaje, self._leido = self._leido.split(b"\0", 1)
        return json.loads(mensaje)

    def tamano(self, ancho, alto):
        self.pagina("Emulation.setDeviceMetricsOverride", width=ancho, height=alto,
                    deviceScaleFactor=1, mobile=False)

    def abrir(self, url):
        self.eventos.clear()
        self.pagina("Page.navigate", url=url)
        final = time.monotonic() + 10
        while "Page.loadEventFired" not in self.metodos():
            if time.monotonic() > final:
                raise RuntimeError("the page did not load: " + url)
            self.valor("1")

    def metodos(self):
        return [evento["method"] for evento in self.eventos]

    def valor(self, expresion):
        resultado = self.pagina("Runtime.evaluate", expression=expresion, returnByValue=True)
        if "exceptionDetails" in resultado:
            raise RuntimeError("%s: %s" % (expresion, resultado["exceptionDetails"]))
        return resultado["result"].get("value")

    def captura(self, recorte=None):
        parametros = {"format": "png"}
        if recorte:
            parametros["clip"] = dict(recorte, scale=1)
        return base64.b64decode(self.pagina("Page.captureScreenshot", **parametros)["data"])


def pixeles_png(datos):
    """Width, height and RGBA rows of an 8-bit, non-interlaced PNG."""
    assert datos[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    posicion, idat = 8, b""
    while posicion < len(datos):
        largo, tipo = struct.unpack(">I4s", datos[posicion:posicion + 8])
        cuerpo = datos[posicion + 8:posicion + 8 + largo]
        if tipo == b"IHDR":
            ancho, alto, bits, color, _, _, entrelazado = struct.unpack(">IIBBBBB", cuerpo)
        elif tipo == b"IDAT":
            idat += cuerpo
        posicion += 12 + largo
    canales = {2: 3, 6: 4}[color]
    assert bits == 8 and not entrelazado
    crudo = zlib.decompress(idat)
    paso = ancho * canales
    filas, anterior, i = [], bytearray(paso), 0
    for _ in range(alto):
        filtro, fila = crudo[i], bytearray(crudo[i + 1:i + 1 + paso])
        i += 1 + paso
        for x in range(paso):
            a = fila[x - canales] if x >= canales else 0
            b = anterior[x]
            c = anterior[x - canales] if x >= canales else 0
            if filtro == 1:
                fila[x] = (fila[x] + a) & 0xFF
            elif filtro == 2:
                fila[x] = (fila[x] + b) & 0xFF
            elif filtro == 3:
                fila[x] = (fila[x] + (a + b) // 2) & 0xFF
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                fila[x] = (fila[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        anterior = fila
        if canales == 3:
            fila = bytearray(b"".join(bytes(fila[j:j + 3]) + b"\xff" for j in range(0, paso, 3)))
        filas.append(fila)
    return ancho, alto, filas


def de_color(filas, ancho):
    """Pixels whose red, green and blue differ clearly: white text has none."""
    cuenta = 0
    for fila in filas:
        for x in range(ancho):
            r, g, b = fila[4 * x:4 * x + 3]
            cuenta += max(r, g, b) - min(r, g, b) > 60
    return cuenta


@functools.lru_cache(maxsize=None)
def navegador():
    """One browser for every test, each test on a fresh document."""
    perfil = tempfile.mkdtemp(prefix="clima-chromium-")
    chromium = Chromium(ARGS.chromium, perfil)
    unittest.addModuleCleanup(shutil.rmtree, perfil, True)
    unittest.addModuleCleanup(chromium.cerrar)
    return chromium


class Servidor(http.server.ThreadingHTTPServer):
    daemon_threads = True


class Silencioso(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *argumentos):
        pass


class PruebaOverlay:
    """The checks, from file:// and from HTTP (the two subclasses)."""

    # The bad data files to try; None for all.
    MALOS = None

    def setUp(self):
        self.carpeta = pathlib.Path(tempfile.mkdtemp(prefix="clima-overlay-"))
        self.addCleanup(shutil.rmtree, self.carpeta, True)
        self.escribir("23", 0)
        self.servir()
        self.navegador = navegador()
        self.navegador.tamano(1920, 1080)
        self.navegador.abrir(self.direccion() + "overlay.html")
        self.esperar_texto("#temp", "23°C")
        self.navegador.valor("window.__marca = 'misma página'")
        self.navegador.eventos.clear()

    def servir(self):
        pass

    def escribir(self, temperatura, minutos_atras):
        subprocess.run([ARGS.escritor, str(self.carpeta), temperatura, str(minutos_atras)],
                       check=True)

    def texto(self, selector):
        return self.navegador.valor("document.querySelector(%s).textContent" % json.dumps(selector))

    def esperar_texto(self, selector, esperado, plazo=PLAZO_S):
        final = time.monotonic() + plazo
        while True:
            visto = self.texto(selector)
            if visto == esperado:
                return
            if time.monotonic() > final:
                self.fail("%s is %r, not %r, after %.1f s" % (selector, visto, esperado, plazo))
            time.sleep(0.05)

    def una_lectura_nueva(self):
        """Waits for a read of the data file that began after now to end."""
        navegador = self.navegador
        navegador.valor("1")  # the events from before now have come
        desde = len(navegador.eventos)
        final = time.monotonic() + 2 * PLAZO_S
        pedida = None
        while True:
            for evento in navegador.eventos[desde:]:
                parametros = evento.get("params", {})
                if (pedida is None and evento["method"] == "Network.requestWillBeSent"
                        and "clima-datos.js" in parametros["request"]["url"]):
                    pedida = parametros["requestId"]
                elif (evento["method"] in ("Network.loadingFinished", "Network.loadingFailed")
                      and parametros.get("requestId") == pedida):
                    # The script runs, and its load event, right after.
                    time.sleep(0.1)
                    navegador.valor("1")
                    return
            self.assertLess(time.monotonic(), final, "the page stopped reading its data")
            time.sleep(0.05)
            navegador.valor("1")

    def la_misma_pagina(self):
        self.assertEqual(self.navegador.valor("window.__marca"), "misma página")
        self.assertNotIn("Page.frameNavigated", self.navegador.metodos())

    def test_lee_sus_datos_cada_3_s_como_mucho(self):
        # An update shows at the next read: within 3 s when reads come that often.
        pagina = (self.carpeta / "overlay.html").read_text(encoding="utf-8")
        intervalo = re.search(r"var LECTURA_MS = (\d+);", pagina)
        self.assertIsNotNone(intervalo)
        self.assertLessEqual(int(intervalo.group(1)), 3000)

    def test_una_actualizacion_se_ve_sin_recargar(self):
        self.escribir("31", 0)
        self.esperar_texto("#temp", "31°C")
        self.assertEqual(self.texto("#condicion"), "Sunny")
        self.assertEqual(self.texto("#extra"), "Humedad 65% · Sensación 25°C")
        self.la_misma_pagina()

    def test_un_archivo_malo_deja_los_ultimos_datos(self):
        bueno = (self.carpeta / "clima-datos.js").read_bytes()
        self.escribir("31", 0)
        nuevo = (self.carpeta / "clima-datos.js").read_bytes()
        malos = {
            "cut short while written": nuevo[:len(nuevo) // 2],
            "cut at the last brace": nuevo[:nuevo.rindex(b"}")],
            "empty": b"",
            "another version": nuevo.replace(b'"version": 1', b'"version": 2'),
            "without its temperature": nuevo.replace(b'"temp"', b'"tmp"'),
            "not a script": b"<html>404</html>",
            "a script that throws": b"window.climaDatos = (function () { throw 1; })();",
        }
        (self.carpeta / "clima-datos.js").write_bytes(bueno)
        for caso, bytes_malos in malos.items():
            if self.MALOS is not None and caso not in self.MALOS:
                continue
            with self.subTest(caso):
                # Written in place, as a reader could catch a file being replaced.
                (self.carpeta / "clima-datos.js").write_bytes(bytes_malos)
                self.una_lectura_nueva()
                self.assertEqual(self.texto("#temp"), "23°C")
                self.assertEqual(self.texto("#condicion"), "Sunny")
        (self.carpeta / "clima-datos.js").unlink()
        self.una_lectura_nueva()
        self.assertEqual(self.texto("#temp"), "23°C")
        self.la_misma_pagina()

    def test_datos_viejos_dicen_su_edad(self):
        viejo = "document.getElementById('clima').classList.contains('viejo')"
        self.escribir("23", 29)
        self.una_lectura_nueva()
        self.assertFalse(self.navegador.valor(viejo))
        # Half an hour passes with no new data, Clima closed say: the page's
        # own clock tells.
        self.navegador.valor("window.__desfase = 2 * 60 * 1000")
        self.esperar_texto("#edad", "hace 31 min")
        self.assertTrue(self.navegador.valor(viejo))
        self.assertEqual(self.texto("#temp"), "23°C")
        self.navegador.valor("window.__desfase = 0")
        self.escribir("24", 45)
        self.esperar_texto("#temp", "24°C")
        self.esperar_texto("#edad", "hace 45 min")
        # New data takes the age away again.
        self.escribir("25", 0)
        self.esperar_texto("#temp", "25°C")
        self.assertFalse(self.navegador.valor(viejo))
        self.la_misma_pagina()

    def test_esquinas_transparentes_y_emoji_en_color(self):
        ancho, alto, filas = pixeles_png(self.navegador.captura())
        self.assertEqual((ancho, alto), (1920, 1080))
        lado = 64
        for nombre, x0, y0 in (("top left", 0, 0), ("top right", ancho - lado, 0),
                               ("bottom left", 0, alto - lado),
                               ("bottom right", ancho - lado, alto - lado)):
            alfas = {filas[y][4 * x + 3] for y in range(y0, y0 + lado) for x in range(x0, x0 + lado)}
            self.assertEqual(alfas, {0}, nombre)
        self.assertTrue(any(fila[3::4].count(0) < ancho for fila in filas), "nothing drawn")

        caja = self.navegador.valor(
            "(() => { const r = document.getElementById('icono').getBoundingClientRect();"
            " return {x: r.x, y: r.y, width: r.width, height: r.height}; })()")
        ancho_icono, _, filas_icono = pixeles_png(self.navegador.captura(caja))
        self.assertGreater(de_color(filas_icono, ancho_icono), 1000)
        # The values are text in the page.
        self.assertIn("23°C", self.navegador.valor("document.body.innerText"))

    def test_escala_con_la_fuente(self):
        medida = "document.getElementById('clima').getBoundingClientRect().width"
        grande = self.navegador.valor(medida)
        self.navegador.tamano(960, 540)
        self.assertAlmostEqual(self.navegador.valor(medida) / grande, 0.5, delta=0.05)


class DesdeArchivo(PruebaOverlay, unittest.TestCase):
    def direccion(self):
        return self.carpeta.as_uri() + "/"

class DesdeHttp(PruebaOverlay, unittest.TestCase):
    # What the transport can change: a file cut short, or another's; a file
    # that is gone is a 404 here.
    MALOS = ("cut short while written", "another version")

    def servir(self):
        servidor = Servidor(("127.0.0.1", 0),
                            functools.partial(Silencioso, directory=str(self.carpeta)))
        threading.Thread(target=servidor.serve_forever, daemon=True).start()
        self.addCleanup(servidor.server_close)
        self.addCleanup(servidor.shutdown)
        self.puerto = servidor.server_address[1]

    def direccion(self):
        return "http://127.0.0.1:%d/" % self.puerto

    def test_captura_sobre_una_imagen(self):
        """The picture for the streamers' page: the overlay over a scene."""
        shutil.copy(pathlib.Path(__file__).with_name("escena.html"), self.carpeta)
        self.navegador.tamano(960, 540)
        self.navegador.abrir(self.direccion() + "escena.html")
        marco = "document.querySelector('iframe').contentDocument"
        final = time.monotonic() + PLAZO_S
        while self.navegador.valor(marco + ".querySelector('#temp').textContent") != "23°C":
            self.assertLess(time.monotonic(), final)
            time.sleep(0.05)
        pathlib.Path(ARGS.captura).write_bytes(self.navegador.captura())


def main():
    global ARGS
    opciones = argparse.ArgumentParser()
    opciones.add_argument("--escritor", required=True)
    opciones.add_argument("--chromium", required=True)
    opciones.add_argument("--captura", required=True)
    ARGS, resto = opciones.parse_known_args()
    if not shutil.which(ARGS.chromium):
        # CTest reports this as skipped; CI, which installs it, fails on a skip.
        print("SKIP   : navegador: no Chromium (scripts/instalar-dependencias.sh pruebas)")
        return 0
    programa = unittest.main(argv=[sys.argv[0]] + resto, exit=False, verbosity=2)
    return 0 if programa.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
