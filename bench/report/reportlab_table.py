"""The benchmark table of TableBench.cpp drawn with ReportLab: same rows, columns, groups and pages.

Usage: reportlab_table.py ROWS OUTPUT.pdf; prints "pages=N seconds=S wall=W" (S processor time).
"""
import sys
import time

from reportlab.lib.pagesizes import A4, landscape
from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

COLUMNS = 20
NUMBER_COLUMNS = COLUMNS - 2
ROWS_PER_GROUP = 20
ROW = 3.2
PRODUCT_WIDTH = 44
NUMBER_WIDTH = 13.3
MARGIN = 6.35
HEADER = 15
FOOTER = 5
FONT_DIR = "/usr/share/fonts/truetype/liberation/"


def value(row, column):
    if column == 0:
        return "Cliente: %d - Cliente de teste" % (row // ROWS_PER_GROUP)
    if column == 1:
        return "%06d - Produto de teste" % (row % 997)
    return ((row * 7919 + column * 104729) % 2000003) / 100.0 - 5000.0


def money(v):
    # "#,0.00;-#,0.00" with comma decimal and point thousands.
    return f"{v:,.2f}".translate(str.maketrans(",.", ".,"))


def bands(rows):
    """The bands in print order: ('header', row), ('detail', row), ('footer', row)."""
    for row in range(rows):
        if row % ROWS_PER_GROUP == 0:
            yield "header", row
        yield "detail", row
        if row % ROWS_PER_GROUP == ROWS_PER_GROUP - 1 or row == rows - 1:
            yield "footer", row


def paginate(rows, page_height):
    """First pass: the page count, as the engine's counting pass."""
    body = page_height - 2 * MARGIN - HEADER - FOOTER
    pages, used = 1, 0.0
    for _ in bands(rows):
        if used + ROW > body + 1e-6:
            pages, used = pages + 1, 0.0
        used += ROW
    return pages


def main():
    rows, output = int(sys.argv[1]), sys.argv[2]
    start, start_wall = time.process_time(), time.perf_counter()
    pdfmetrics.registerFont(TTFont("Arial", FONT_DIR + "LiberationSans-Regular.ttf"))
    pdfmetrics.registerFont(TTFont("Arial-Bold", FONT_DIR + "LiberationSans-Bold.ttf"))
    width, height = landscape(A4)
    total = paginate(rows, height / mm)
    c = canvas.Canvas(output, pagesize=(width, height))
    printed = time.strftime("%d/%m/%Y %H:%M")
    body_bottom = height / mm - MARGIN - FOOTER
    page = 0
    y = 0.0
    sums = [0.0] * COLUMNS

    def at(x_mm, y_mm):
        return (MARGIN + x_mm) * mm, height - y_mm * mm

    def start_page():
        nonlocal page, y
        page += 1
        c.setFont("Arial-Bold", 16)
        c.drawRightString(*at(284, MARGIN + 6.5), "Demonstrativo de Resultado de Venda")
        c.setLineWidth(0.75)
        c.line(*at(0, MARGIN + 9), *at(284, MARGIN + 9))
        c.setFont("Arial-Bold", 6)
        c.drawString(*at(0, MARGIN + 13.5), "Produto")
        for i in range(NUMBER_COLUMNS):
            c.drawRightString(*at(PRODUCT_WIDTH + (i + 1) * NUMBER_WIDTH, MARGIN + 13.5), "Coluna %d" % (i + 1))
        y = MARGIN + HEADER

    def finish_page():
        top = body_bottom
        c.line(*at(0, top), *at(284, top))
        c.setFont("Arial", 8)
        c.drawString(*at(0, top + 3.8), "TAVRENNO Software")
        c.drawString(*at(150, top + 3.8), printed)
        c.drawRightString(*at(284, top + 3.8), "Página %d de %d" % (page, total))
        c.showPage()

    start_page()
    for kind, row in bands(rows):
        if y + ROW > body_bottom + 1e-6:
            finish_page()
            start_page()
        base = y + 2.3
        if kind == "header":
            sums = [0.0] * COLUMNS
            c.setFont("Arial-Bold", 6)
            c.drawString(*at(0, base), value(row, 0))
        elif kind == "detail":
            c.setFont("Arial", 6)
            c.drawString(*at(0, base), value(row, 1))
            for i in range(NUMBER_COLUMNS):
                v = value(row, i + 2)
                sums[i] += v
                c.drawRightString(*at(PRODUCT_WIDTH + (i + 1) * NUMBER_WIDTH, base), money(v))
        else:
            c.setFont("Arial-Bold", 6)
            c.drawString(*at(0, base), "Total:")
            for i in range(NUMBER_COLUMNS):
                c.drawRightString(*at(PRODUCT_WIDTH + (i + 1) * NUMBER_WIDTH, base), money(sums[i]))
        y += ROW
    finish_page()
    c.save()
    print("pages=%d seconds=%.3f wall=%.3f" % (page, time.process_time() - start, time.perf_counter() - start_wall))


if __name__ == "__main__":
    main()
