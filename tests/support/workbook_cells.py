"""Prints a workbook's sheets as JSON, as a spreadsheet program reads them: every cell with its
type, value, number format and boldness, every row's outline level, the frozen pane, the filter
and the page setup."""
import datetime
import json
import sys

import openpyxl


def cell_of(cell):
    value = cell.value
    if isinstance(value, datetime.datetime):
        kind, value = "date", value.strftime("%d/%m/%Y %H:%M:%S")
    elif isinstance(value, bool):
        kind = "bool"
    elif isinstance(value, (int, float)):
        kind = "number"
    else:
        kind = "text"
    return {"column": cell.column - 1, "type": kind, "value": value,
            "format": cell.number_format, "bold": bool(cell.font and cell.font.b)}


def sheet_of(sheet):
    rows = []
    for row in sheet.iter_rows():
        cells = [cell_of(c) for c in row if c.value is not None]
        if not cells:
            continue
        index = row[0].row
        rows.append({"row": index - 1, "level": sheet.row_dimensions[index].outline_level or 0,
                     "cells": cells})
    return {"rows": rows, "freeze": sheet.freeze_panes or "", "filter": sheet.auto_filter.ref or "",
            "landscape": sheet.page_setup.orientation == "landscape",
            "fitWidth": sheet.page_setup.fitToWidth, "fitHeight": sheet.page_setup.fitToHeight,
            "fitToPage": bool(sheet.sheet_properties.pageSetUpPr and sheet.sheet_properties.pageSetUpPr.fitToPage),
            "widths": {k: v.width for k, v in sheet.column_dimensions.items() if v.width}}


book = openpyxl.load_workbook(sys.argv[1])
json.dump({"sheets": [dict(name=s.title, **sheet_of(s)) for s in book.worksheets]}, sys.stdout,
          ensure_ascii=False)
