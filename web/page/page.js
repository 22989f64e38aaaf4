// SPDX-FileCopyrightText: 2026 The RQ Item Name Edit developers
// SPDX-License-Identifier: MIT

// The page: the DOM around the core (core.js, WebAssembly). Every fact about
// the image, the codes and the files is the core's; this script only shows
// what it says, hands it bytes and hands its bytes back as downloads.
"use strict";

const language = (navigator.language || "en").toLowerCase().startsWith("es") ? "es" : "en";

// The page's own texts; the desktop's come from its string tables (strings.js).
const TEXTS = {
  en: {
    title: "Runequarry Item Name Editor", open: "Open image", save: "Save image", makeBps: "Make BPS patch",
    makeIps: "Make IPS patch", apply: "Apply patch", exportPo: "Export PO", import: "Import translation",
    team: "Team table", proof: "Proof sheet", item: "Item", undo: "Undo", redo: "Redo", language: "Language",
    poTranslation: "as a translation of the image as opened",
    nameHelp: "Type on the cells; Left and Right move the cursor; the context-menu key or Shift+F10 opens the symbol menu.",
    loading: "Loading the editor…", ready: "Open an image of the American Runequarry (.smc or .fig), or drop one here.",
    failed: "The editor could not be loaded: ", readFailed: "cannot read the file: ", undone: "Undone.", redone: "Redone.",
    nothingUndo: "Nothing to undo.", nothingRedo: "Nothing to redo.", downloaded: "Downloaded as ",
    noType: "This item has no type.",
  },
  es: {
    title: "Editor de nombres de objetos de Runequarry", open: "Abrir imagen", save: "Guardar imagen",
    makeBps: "Crear parche BPS", makeIps: "Crear parche IPS", apply: "Aplicar parche", exportPo: "Exportar PO",
    import: "Importar traducción", team: "Tabla del equipo", proof: "Hoja de prueba", item: "Objeto",
    undo: "Deshacer", redo: "Rehacer", language: "Idioma", poTranslation: "como traducción de la imagen abierta",
    nameHelp: "Escriba sobre las casillas; Izquierda y Derecha mueven el cursor; la tecla de menú o Mayús+F10 abre el menú de símbolos.",
    loading: "Cargando el editor…", ready: "Abra una imagen de Runequarry americano (.smc o .fig), o suéltela aquí.",
    failed: "No se pudo cargar el editor: ", readFailed: "no se puede leer el archivo: ", undone: "Deshecho.",
    redone: "Rehecho.", nothingUndo: "Nada que deshacer.", nothingRedo: "Nada que rehacer.",
    downloaded: "Descargado como ", noType: "Este objeto no tiene tipo.",
  },
};
const say = (key) => TEXTS[language][key];
// A desktop text by string ID, without its mnemonic's "&".
const desktopText = (id) => (RQ_STRINGS[language][id] || "").replace(/&(.)/g, "$1");

// The symbol menu's fixed captions (items 10 to 13); the others are string IDs.
const SYMBOL_CAPTIONS = [108, 109, 110, 111, 112, 113, 114, 115, 116, 117, "H (HP)", "M (MP)", "P (HP-MP)", ": (HP-MP)", 118, 119];

const $ = (id) => document.getElementById(id);
const ui = {
  open: $("open"), save: $("save"), makeBps: $("make-bps"), makeIps: $("make-ips"), apply: $("apply"),
  exportPo: $("export-po"), poTranslation: $("po-translation"), poLanguage: $("po-language"), import: $("import"),
  team: $("team"), proof: $("proof"), item: $("item"), undo: $("undo"), redo: $("redo"), name: $("name"),
  canvas: $("canvas"), cursor: $("cursor"), nameText: $("name-text"), type: $("type"), typeLabels: $("type-labels"),
  hex: $("hex"), symbols: $("symbols"), status: $("status"), drop: $("drop"),
};

let core = null; // the core module
let poModule = null; // the PO module, once a PO file is used
let counts = null;
let fileName = "";
let current = 0; // CurItem
let posX = 0; // PosX
const undoSteps = [];
const redoSteps = [];

let told = 0;
function tell(message, refused) {
  ui.status.textContent = message;
  ui.status.dataset.told = String(++told); // each answer, also one that repeats the last
  ui.status.classList.toggle("refused", !!refused);
}

// Calls of the core that take bytes put them in its input buffer first.
function putInput(module, bytes) {
  const at = module._rq_input(bytes.length);
  module.HEAPU8.set(bytes, at);
}
function answerBytes(module) {
  const at = module._rq_answer_data();
  return module.HEAPU8.slice(at, at + module._rq_answer_size());
}
const answerMessage = (module) => module.UTF8ToString(module._rq_answer_message());
// A call with string arguments: its status, 0 when done.
const call = (module, name, types, args) => module.ccall(name, "number", types, args);
const coreText = (name, ...args) => core.UTF8ToString(core["_" + name](...args));

function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type: type || "application/octet-stream" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

const baseName = () => fileName.replace(/\.[^.]*$/, "") || fileName;

// ---- the item list, the canvas, the hex view, the slider

function fillList() {
  const options = [];
  for (let item = 0; item < counts.items; item++) {
    const option = document.createElement("option");
    option.value = String(item);
    option.textContent = listEntry(item);
    options.push(option);
  }
  ui.item.replaceChildren(...options);
}

const listEntry = (item) => String(item).padStart(3, "0") + "  " + coreText("rq_list_text", item);

function paintCell(cell) {
  const context = ui.canvas.getContext("2d");
  const at = core._rq_glyph_rgba(core._rq_code(current, cell));
  const pixels = new ImageData(new Uint8ClampedArray(core.HEAPU8.slice(at, at + 16 * 16 * 4)), 16, 16);
  context.putImageData(pixels, cell * 16, 0);
}

function paintName() {
  for (let cell = 0; cell < counts.cells; cell++) paintCell(cell);
}

// The textbox's text is the name in rq-items' text form, its caret at PosX's cell.
function showText() {
  const whole = coreText("rq_text_form", current);
  const before = coreText("rq_text_before", current, posX);
  if (ui.nameText.textContent !== whole) ui.nameText.textContent = whole;
  ui.name.dataset.caret = String(before.length);
  ui.cursor.style.left = 4 + posX * 32 + "px";
  if (document.activeElement === ui.name) placeCaret(before.length);
}

function placeCaret(offset) {
  const node = ui.nameText.firstChild;
  const selection = window.getSelection();
  if (!selection) return;
  if (node) selection.collapse(node, Math.min(offset, node.length));
  else selection.collapse(ui.nameText, 0);
}

function refreshData(repaint) {
  ui.item.options[current].textContent = listEntry(current);
  ui.hex.textContent = coreText("rq_hex", current);
  if (repaint) paintName();
  const typed = current < counts.typed;
  ui.type.disabled = !typed;
  ui.typeLabels.classList.toggle("off", !typed);
  if (typed) ui.type.value = String(core._rq_type(current));
  ui.type.setAttribute("aria-valuetext", typed ? typeText(core._rq_type(current)) : say("noType"));
  showText();
}

const typeText = (type) => desktopText(121 + Math.min(type, 3));

function select(item) {
  current = item;
  ui.item.value = String(item);
  refreshData(true);
  setPosX(0);
}

function setPosX(cell) {
  posX = Math.max(0, Math.min(counts.cells - 1, cell));
  showText();
}

// ---- edits, each a step that undo takes back

function writeCode(code) {
  const before = core._rq_code(current, posX);
  if (before !== code) record({ kind: "code", item: current, cell: posX, before, after: code });
  core._rq_set_code(current, posX, code);
  paintCell(posX);
  setPosX(posX + 1);
  refreshData(false);
}

function setType(type) {
  const before = core._rq_type(current);
  if (before === type) return;
  record({ kind: "type", item: current, before, after: type });
  core._rq_set_type(current, type);
  refreshData(false);
}

function record(step) {
  undoSteps.push(step);
  redoSteps.length = 0;
  enableHistory();
}

function enableHistory() {
  ui.undo.disabled = undoSteps.length === 0;
  ui.redo.disabled = redoSteps.length === 0;
}

function tablesBlock() {
  core._rq_tables();
  return answerBytes(core);
}

function putTables(block) {
  putInput(core, block);
  core._rq_set_tables();
}

function replay(step, back) {
  const value = back ? step.before : step.after;
  if (step.kind === "tables") {
    putTables(value);
    fillList();
    select(current);
    return;
  }
  select(step.item);
  if (step.kind === "code") {
    core._rq_set_code(step.item, step.cell, value);
    paintCell(step.cell);
    setPosX(step.cell);
  } else {
    core._rq_set_type(step.item, value);
  }
  refreshData(false);
}

function undo() {
  const step = undoSteps.pop();
  if (!step) return tell(say("nothingUndo"));
  replay(step, true);
  redoSteps.push(step);
  enableHistory();
  tell(say("undone"));
}

function redo() {
  const step = redoSteps.pop();
  if (!step) return tell(say("nothingRedo"));
  replay(step, false);
  undoSteps.push(step);
  enableHistory();
  tell(say("redone"));
}

// ---- the symbol menu

function buildSymbolMenu() {
  const items = SYMBOL_CAPTIONS.map((caption, index) => {
    const entry = document.createElement("li");
    entry.setAttribute("role", "menuitem");
    entry.tabIndex = -1;
    entry.dataset.index = String(index);
    entry.textContent = typeof caption === "number" ? desktopText(caption) : caption;
    return entry;
  });
  ui.symbols.replaceChildren(...items);
}

function openSymbols(x, y) {
  const menu = ui.symbols;
  menu.hidden = false;
  const box = ui.name.getBoundingClientRect();
  menu.style.left = (x ?? box.left + 4 + posX * 32) + "px";
  menu.style.top = (y ?? box.bottom) + "px";
  menu.firstChild.focus();
}

function closeSymbols(chosen) {
  ui.symbols.hidden = true;
  ui.name.focus();
  if (chosen !== undefined) writeCode(core._rq_symbol_code(chosen));
}

ui.symbols.addEventListener("click", (event) => {
  const entry = event.target.closest("li");
  if (entry) closeSymbols(Number(entry.dataset.index));
});
ui.symbols.addEventListener("keydown", (event) => {
  const entries = [...ui.symbols.children];
  const at = entries.indexOf(document.activeElement);
  const move = { ArrowDown: 1, ArrowUp: -1 }[event.key];
  if (move) entries[(at + move + entries.length) % entries.length].focus();
  else if (event.key === "Home") entries[0].focus();
  else if (event.key === "End") entries[entries.length - 1].focus();
  else if (event.key === "Enter" || event.key === " ") closeSymbols(at);
  else if (event.key === "Escape" || event.key === "Tab") closeSymbols();
  else return;
  event.preventDefault();
});
ui.symbols.addEventListener("focusout", (event) => {
  if (!ui.symbols.contains(event.relatedTarget) && !ui.symbols.hidden) {
    ui.symbols.hidden = true;
  }
});

// ---- the canvas's keys and mouse

ui.name.addEventListener("focus", () => {
  ui.cursor.hidden = !core || !fileName;
  showText();
});
ui.name.addEventListener("blur", () => { ui.cursor.hidden = true; });

ui.name.addEventListener("keydown", (event) => {
  if (!fileName) return;
  if (event.key === "ContextMenu" || (event.key === "F10" && event.shiftKey)) {
    event.preventDefault();
    return openSymbols();
  }
  if (event.ctrlKey || event.metaKey || event.altKey) return;
  if (event.key === "ArrowLeft") { setPosX(posX - 1); event.preventDefault(); return; }
  if (event.key === "ArrowRight") { setPosX(posX + 1); event.preventDefault(); return; }
  if ([...event.key].length !== 1) return;
  const code = core._rq_keyboard_code(event.key.codePointAt(0));
  if (code < 0) return;
  event.preventDefault();
  writeCode(code);
});

// A press picks the cell boundary nearest the pointer, halves to the even one.
function cellAt(event) {
  const box = ui.canvas.getBoundingClientRect();
  const x = ((event.clientX - box.left) * ui.canvas.width) / box.width;
  const scaled = x / 16;
  const floor = Math.floor(scaled);
  const rest = scaled - floor;
  return rest > 0.5 || (rest === 0.5 && floor % 2 === 1) ? floor + 1 : floor;
}

ui.name.addEventListener("mousedown", (event) => {
  if (!fileName) return;
  ui.name.focus();
  event.preventDefault();
  setPosX(cellAt(event));
});
ui.name.addEventListener("contextmenu", (event) => {
  event.preventDefault();
  if (!fileName) return;
  setPosX(cellAt(event));
  openSymbols(event.clientX, event.clientY);
});

ui.item.addEventListener("change", () => select(Number(ui.item.value)));
ui.type.addEventListener("input", () => setType(Number(ui.type.value)));
ui.undo.addEventListener("click", undo);
ui.redo.addEventListener("click", redo);
document.addEventListener("keydown", (event) => {
  if (!fileName || !(event.ctrlKey || event.metaKey) || event.altKey) return;
  if (event.target.matches && event.target.matches("input[type=text]")) return;
  const key = event.key.toLowerCase();
  if (key === "z" && !event.shiftKey) undo();
  else if (key === "y" || (key === "z" && event.shiftKey)) redo();
  else return;
  event.preventDefault();
});

// ---- files

const readFile = (file) => file.arrayBuffer().then((buffer) => new Uint8Array(buffer));

function afterOpen() {
  undoSteps.length = redoSteps.length = 0;
  enableHistory();
  fillList();
  for (const control of [ui.save, ui.makeBps, ui.makeIps, ui.apply, ui.exportPo, ui.poTranslation,
    ui.poLanguage, ui.import, ui.proof, ui.item]) control.disabled = false;
  select(0);
}

async function openImage(file) {
  const bytes = await readFile(file);
  await coreReady;
  putInput(core, bytes);
  const status = call(core, "rq_open", ["string"], [file.name]);
  const message = answerMessage(core);
  if (status !== 0) return tell(message, true); // nothing shown: the previous image, if any, stays
  fileName = file.name;
  afterOpen();
  tell(message);
  performance.mark("rq-shown"); // the start-up benchmark reads it
}

function saveImage() {
  if (core._rq_save() !== 0) return tell(answerMessage(core), true);
  download(fileName, answerBytes(core));
  tell(answerMessage(core) + " " + say("downloaded") + '"' + fileName + '".');
}

function makePatch(bps) {
  const name = baseName() + (bps ? ".bps" : ".ips");
  if (call(core, "rq_make_patch", ["number", "string"], [bps ? 1 : 0, name]) !== 0)
    return tell(answerMessage(core), true);
  download(name, answerBytes(core));
  tell(answerMessage(core));
}

async function applyPatch(file) {
  putInput(core, await readFile(file));
  const status = call(core, "rq_apply_patch", ["string"], [file.name]);
  tell(answerMessage(core), status !== 0);
  if (status !== 0) return;
  undoSteps.length = redoSteps.length = 0;
  enableHistory();
  fillList();
  select(0);
}

// The PO module is loaded the first time a PO file is written or read.
async function poReady() {
  if (!poModule) {
    await new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = "po.js";
      script.onload = resolve;
      script.onerror = () => reject(new Error("po.js"));
      document.head.appendChild(script);
    });
    poModule = await RqPo();
  }
  // The PO module sees what the core holds: the image as opened, the edits, the team's table.
  core._rq_opened();
  putInput(poModule, answerBytes(core));
  call(poModule, "rq_open", ["string"], [fileName]);
  putInput(poModule, tablesBlock());
  poModule._rq_set_tables();
  if (teamTable) {
    putInput(poModule, teamTable.bytes);
    call(poModule, "rq_team_table", ["string"], [teamTable.name]);
  }
  return poModule;
}

let teamTable = null;

async function exportPo() {
  const po = await poReady();
  const translated = ui.poTranslation.checked;
  const name = baseName() + (translated ? ".po" : ".pot");
  const status = call(po, "rq_po_export", ["number", "string", "string"], [translated ? 1 : 0, ui.poLanguage.value.trim(), name]);
  tell(answerMessage(po), status !== 0);
  if (status === 0) download(name, answerBytes(po), "text/x-gettext-translation");
}

async function importTranslation(file) {
  const bytes = await readFile(file);
  putInput(core, bytes);
  const isPo = call(core, "rq_is_po_file", ["string"], [file.name]) === 1;
  const before = tablesBlock();
  let status;
  if (isPo) {
    const po = await poReady();
    putInput(po, bytes);
    status = call(po, "rq_po_import", ["string"], [file.name]);
    tell(answerMessage(po), status !== 0);
    if (status !== 0) return;
    po._rq_tables();
    putTables(answerBytes(po));
  } else {
    putInput(core, bytes);
    status = call(core, "rq_import_dump", ["string"], [file.name]);
    tell(answerMessage(core), status !== 0);
    if (status !== 0) return;
  }
  record({ kind: "tables", before, after: tablesBlock() });
  fillList();
  select(current);
}

async function useTeamTable(file) {
  const bytes = await readFile(file);
  putInput(core, bytes);
  const status = call(core, "rq_team_table", ["string"], [file.name]);
  tell(answerMessage(core), status !== 0);
  if (status !== 0) return;
  teamTable = { name: file.name, bytes };
  if (fileName) refreshData(false);
}

function proofSheet() {
  if (core._rq_proof() !== 0) return tell(answerMessage(core), true);
  const name = baseName() + "-proof.png";
  download(name, answerBytes(core), "image/png");
  tell(answerMessage(core) + " " + say("downloaded") + '"' + name + '".');
}

// A chooser's file, then the chooser emptied so that the same file can be chosen again.
function onFile(input, action) {
  input.addEventListener("change", () => {
    const file = input.files[0];
    input.value = "";
    if (file) action(file).catch((error) => tell(file.name + ": " + say("readFailed") + error.message, true));
  });
}

onFile(ui.open, openImage);
onFile(ui.apply, applyPatch);
onFile(ui.import, importTranslation);
onFile(ui.team, useTeamTable);
ui.save.addEventListener("click", saveImage);
ui.makeBps.addEventListener("click", () => makePatch(true));
ui.makeIps.addEventListener("click", () => makePatch(false));
ui.exportPo.addEventListener("click", () => exportPo().catch((error) => tell(say("failed") + error.message, true)));
ui.proof.addEventListener("click", proofSheet);

// A file dropped anywhere on the page is opened.
ui.drop.addEventListener("dragover", (event) => { event.preventDefault(); ui.drop.classList.add("dragging"); });
ui.drop.addEventListener("dragleave", () => ui.drop.classList.remove("dragging"));
ui.drop.addEventListener("drop", (event) => {
  event.preventDefault();
  ui.drop.classList.remove("dragging");
  const file = event.dataTransfer.files[0];
  if (file) openImage(file).catch((error) => tell(file.name + ": " + say("readFailed") + error.message, true));
});

// ---- start

function dress() {
  document.documentElement.lang = language;
  document.title = say("title");
  for (const element of document.querySelectorAll("[data-text]")) element.textContent = say(element.dataset.text);
  for (const element of document.querySelectorAll("[data-string]")) element.textContent = desktopText(element.dataset.string);
  buildSymbolMenu();
}

dress();
tell(say("loading"));
// A file chosen while the core is still loading waits for it.
const coreReady = RqCore().then((module) => {
  core = module;
  window.rqPage = { core }; // for the console and the benchmark, which times the core's calls
  counts = { items: core._rq_item_count(), typed: core._rq_typed_item_count(), cells: core._rq_name_length() };
  document.body.dataset.ready = "true";
  if (!fileName) tell(say("ready"));
}, (error) => {
  tell(say("failed") + error, true);
  throw error;
});

if ("serviceWorker" in navigator && location.protocol !== "file:")
  navigator.serviceWorker.register("offline.js").catch(() => {});
