#!/usr/bin/env python3
# Writes the help pages of data/help: the topics below, a contents page, an index and a search page per help
# set. Edit the topics here and run it again (scripts/make-help-pages.py data/help), so that the index and the
# search page stay in step with the pages.
import html, json, os, re, sys
root = sys.argv[1]

STYLE = """body{font-family:sans-serif;max-width:46em;margin:2em auto;padding:0 1em;line-height:1.45;color:#222}
h1{font-size:1.5em;border-bottom:1px solid #ccc;padding-bottom:.2em}div.nav{font-size:.9em;margin-bottom:1.5em}
div.nav a{margin-right:1em}li{margin:.3em 0}.hit{margin:.6em 0}.hit p{margin:.1em 0;color:#555}"""

def page(title, nav, body):
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%s</title>\n"
            "<style>%s</style>\n</head>\n<body>\n<div class=\"nav\">%s</div>\n<h1>%s</h1>\n%s\n</body>\n</html>\n"
            % (html.escape(title), STYLE, nav, html.escape(title), body))

# Topics whose feature the program does not have yet: their page says so in one line, and the text kept in
# the topic is for the day the feature comes.
NOT_YET = {
    ("MWHelp", "device-pages.html"): "The device pages are not available yet.",
    ("MWHelp", "consoles.html"): "The serial data console and the TCP/IP console are not available yet.",
    ("MWHelp", "reports.html"): "Reports and drawings are not available yet.",
    ("MWHelp", "wizard.html"): "The project wizard (Plansmith) is not available yet.",
}
WIZARD_NOT_YET = "The project wizard (Plansmith) is not available yet."

def build(folder, book, topics, contents_intro, extra_nav="", not_yet=None):
    os.makedirs(os.path.join(root, folder), exist_ok=True)
    nav = '<a href="contents.html">Contents</a><a href="index.html">Index</a><a href="search.html">Search</a>' + extra_nav
    topics = [(f, t, [not_yet or NOT_YET.get((folder, f))] if (not_yet or (folder, f) in NOT_YET) else ps, ws)
              for f, t, ps, ws in topics]
    # topics: list of (file, title, [paragraphs], [index words])
    for f, title, paras, _ in topics:
        body = "\n".join("<p>%s</p>" % p for p in paras)
        open(os.path.join(root, folder, f), "w").write(page(title, nav, body))
    items = "\n".join('<li><a href="%s">%s</a></li>' % (f, html.escape(t)) for f, t, _, _ in topics)
    body = "<p>%s</p>\n<ul>\n%s\n</ul>" % (contents_intro, items)
    open(os.path.join(root, folder, "contents.html"), "w").write(page(book, nav, body))
    words = sorted({(w, f, t) for f, t, _, ws in topics for w in ws}, key=lambda x: (x[0].lower(), x[2]))
    body = "<ul>\n" + "\n".join('<li>%s: <a href="%s">%s</a></li>' % (html.escape(w), f, html.escape(t))
                                for w, f, t in words) + "\n</ul>"
    open(os.path.join(root, folder, "index.html"), "w").write(page(book + " - Index", nav, body))
    index = [{"title": t, "url": f, "text": " ".join(html.unescape(re.sub("<[^>]*>", "", p)) for p in ps) + " " + " ".join(ws)}
             for f, t, ps, ws in topics]
    script = """<p><input id="q" type="search" size="40" placeholder="Words to look for" autofocus></p>
<div id="hits"></div>
<script>
const pages = %s;
const box = document.getElementById("q"), hits = document.getElementById("hits");
function show() {
  const words = box.value.toLowerCase().split(/\\s+/).filter(w => w);
  hits.textContent = "";
  for (const p of pages) {
    const text = (p.title + " " + p.text).toLowerCase();
    if (!words.length || !words.every(w => text.includes(w))) continue;
    const div = document.createElement("div"); div.className = "hit";
    const a = document.createElement("a"); a.href = p.url; a.textContent = p.title; div.appendChild(a);
    const s = document.createElement("p"); s.textContent = p.text.slice(0, 160) + "..."; div.appendChild(s);
    hits.appendChild(div);
  }
  if (words.length && !hits.firstChild) hits.textContent = "No page contains all of these words.";
}
box.addEventListener("input", show);
</script>
<noscript><p>The search needs JavaScript; the <a href="index.html">index</a> lists every topic.</p></noscript>""" % json.dumps(index, indent=0)
    open(os.path.join(root, folder, "search.html"), "w").write(page(book + " - Search", nav, script))

main = [
 ("getting-started.html", "Getting started", [
  "MixWeaver configures the Halvin line of conference-room mixers: the DQ57xx devices (DQ5790, DQ5746e, DQ5746, DQ5713, DQ5712, DQ5705), the older DQ3612 and DQ310, and the bus accessories (infrared-remote receiver and bus automixer).",
  "At start-up the start-up wizard offers to run an autoscan or to open a project (its project-wizard choice is not available yet). It can be switched off; then an autoscan runs at start-up when the preferences ask for it.",
  "On the command line, <b>-IP host:port</b> connects to a device over TCP/IP and scans it, and a file ending <b>.mwp</b> opens that project.",
  "Press F1 in any window to open this help."],
  ["start-up wizard", "command line", "models", "F1"]),
 ("workspace.html", "Workspaces, projects and device chains", [
  "The window shows a workspace in the tree on the left. A workspace (.mww file) holds projects; a project (.mwp file) holds device chains; a device chain holds the devices reached over one serial port or one TCP/IP connection.",
  "Every device of a chain has a three-character address: its model letter and a two-digit ID, for example A00. Select a document in the tree to show its page in the view area.",
  "Every setting of a device is kept in the project file, so a project can be prepared without the devices and sent to them later."],
  ["workspace", "project", "device chain", "address", "tree"]),
 ("autoscan.html", "Autoscan", [
  "Autoscan looks for devices on every enabled serial port (Comm #1 to Comm #4, and the numbered extra port when it is enabled) and on every host of the TCP/IP phone book that is checked for autoscan.",
  "Where devices answer, it builds a project with one device chain per port or host and one device per device found, and reads their settings. A progress window shows the ports, chains and devices; Cancel stops the scan."],
  ["autoscan", "scan ports", "progress", "cancel"]),
 ("synchronise.html", "Going online and transferring settings", [
  "A device chain goes online over its port or TCP/IP connection. When it goes online you choose whether to download the settings of the devices into the project (Get Settings from Device), upload the settings of the project to the devices (Send Settings to Device), or compare them (Compare Settings to Device).",
  "While a chain is online every change made to a device's settings is sent to the device at once; a device that reports an error shows it in a message, and the setting goes back to its previous value.",
  "The status bar shows the DSP load of the device, the number of queued commands and whether a device is waiting for an acknowledgement."],
  ["online", "download", "upload", "compare", "synchronise", "status bar"]),
 ("device-pages.html", "Device pages", [
  "A device opens as a tabbed property page. The DQ57xx devices have the pages System, Options, Dialer, Mic/Line Inputs, Input Filters, AutoMixer, DQ Bus, Matrix Mixer, Output Filters, Outputs, Logic Input, Logic Output, Presets, Macros and Diagnostics, as far as the model has them.",
  "Knobs and faders change a setting while they move; the value is sent to an online device as it changes. The Diagnostics page shows the input and output levels while the chain is online."],
  ["property page", "matrix", "presets", "macros", "filters", "logic", "meters"]),
 ("preferences.html", "Preferences and serial ports", [
  "The Preferences dialog (File, Preferences) is not available yet: the serial ports that take part in autoscan, their line settings, the TCP/IP time-out and the warnings keep their defaults or the values in MixWeaver.ini.",
  "On this system a port number is a device file: the [Ports] section of MixWeaver.ini maps it (for example COM7=/dev/ttyUSB0); without an entry port n is /dev/ttyS(n-1). The settings are kept in MixWeaver.ini in the MixWeaver folder of your configuration folder (~/.config); the RS-232 passwords are stored encrypted."],
  ["preferences", "serial port", "COM port", "baud rate", "modem", "country", "password", "settings file"]),
 ("phonebook.html", "TCP/IP phone book", [
  "The phone book keeps the TCP/IP hosts at which devices can be reached: a name, a host name or address and a port (new entries use 10001). Checked entries take part in autoscan and settings transfer.",
  "Editing it in the program (Edit TCP/IP Phonebook in the preferences) is not available yet. It is kept in the file mwphonbk.xml in the MixWeaver folder of your application-data folder (~/.local/share)."],
  ["phone book", "TCP/IP", "host", "port", "mwphonbk.xml"]),
 ("consoles.html", "Consoles", [
  "The serial data console and the TCP/IP console show the lines exchanged with the devices on one port or connection, and let you type commands to them. Clear empties the log.",
  "Each device line is the device address, the command word, the channel and the parameter, followed by a carriage return."],
  ["console", "terminal", "commands"]),
 ("firmware.html", "Updating firmware", [
  "Update Firmware in the serial data console is not available yet.",
  "The console program dqprog uploads a firmware file (.dqb) into a device over a serial port from the command line."],
  ["firmware", "update", "dqb", "dqprog"]),
 ("reports.html", "Reports and drawings", [
  "Projects, device chains and every device print as reports, which can also be exported as PDF files.",
  "For a DQ57xx device the drawings page fills the system diagram and the matrix into DXF drawings made from the templates beside the program."],
  ["report", "print", "PDF", "DXF", "drawing"]),
 ("wizard.html", "Project wizard", [
  "The project wizard (Plansmith) designs a whole project from a description of the room and generates its devices, settings, macros and presets. It has a help of its own: see the <a href=\"../Plansmith_Help/contents.html\">Plansmith help</a>."],
  ["wizard", "Plansmith", "template"]),
]

wizard = [
 ("introduction.html", "Welcome to Plansmith", [
  "Plansmith designs a project from a description of the room. On the following pages you list the room's inputs and outputs, decide whether to use sound-reinforcement zones, choose the devices and connect the signals to device channels. Finish generates the project with its devices, settings, macros and presets.",
  "A design can be saved as a template (.pmt) and opened again later."],
  ["wizard", "template", "pages"]),
 ("inputs.html", "Select Inputs", [
  "Select the types of inputs in the room and click Add Input to add each one to the list.",
  "Several inputs of one type can be added at once; they are numbered. A stereo type adds a left and a right channel (L and R). Names can be changed in the list."],
  ["inputs", "microphone", "stereo"]),
 ("outputs.html", "Select Outputs", [
  "Select the types of outputs in the room and click Add Output to add each one to the list.",
  "Several outputs of one type can be added at once; they are numbered. A stereo type adds a left and a right channel."],
  ["outputs", "amplifier", "loudspeaker"]),
 ("usezones.html", "Use Sound Reinforcement Zones?", [
  "Would you like to use sound reinforcement zones? With zones the wizard adds the pages Create Zones, Set Zone Gains and Select Reports; without them it goes on to Select Devices."],
  ["zones"]),
 ("setzones.html", "Create Zones", [
  "Create the zones for sound reinforcement and click Add to Zone to add microphones and amplifiers.",
  "Microphones and amplifiers can also be dragged onto a zone. The zones can be created automatically."],
  ["zones", "create zones", "drag and drop"]),
 ("zonegains.html", "Set Zone Gains", [
  "Set the gain between microphones in each zone and the amplifiers in each zone. The gains become matrix crosspoints of the generated devices."],
  ["zone gains", "matrix"]),
 ("devices.html", "Select Devices", [
  "Select the types of devices. The wizard can choose the devices automatically for the inputs and outputs of the design, or you add them yourself and give each its ID."],
  ["devices", "device ID"]),
 ("devices-zones.html", "Select Devices (with zones)", [
  "Select the types of devices. The wizard can choose the devices automatically for the inputs, outputs and zones of the design, or you add them yourself and give each its ID."],
  ["devices", "zones"]),
 ("connect.html", "Connect Inputs and Outputs", [
  "Connect the inputs and outputs to the devices. The wizard can connect every signal automatically, or you drag signals onto device channels. The design summary lists what is connected and can be saved as a text file."],
  ["connect", "mapping", "channels", "summary"]),
 ("connect-zones.html", "Connect Inputs and Outputs (with zones)", [
  "Connect the inputs and outputs to the devices. The wizard can connect every signal automatically, keeping the microphones and amplifiers of a zone together, or you drag signals onto device channels."],
  ["connect", "zones"]),
 ("reports.html", "Select Reports", [
  "Select reports to generate for zone matrix and routing verification. The reports are spreadsheet files, by default zones-rpt.xls and routing-rpt.xls."],
  ["reports", "spreadsheet"]),
 ("finish.html", "Finish", [
  "Confirm your selections and click Finish to generate a project file. The new project opens in the main window."],
  ["finish", "generate project"]),
 ("finish-zones.html", "Finish (with zones)", [
  "Confirm your selections and click Finish to generate a project file. The generated devices get the zones' matrix gains, and the selected reports are written."],
  ["finish", "zones"]),
 ("about-zones.html", "About sound-reinforcement zones", [
  "A sound-reinforcement zone groups microphones with the amplifiers whose loudspeakers reinforce them in that part of the room. Zones are made on the Create Zones page; on the Set Zone Gains page you give the gain between the microphones and the amplifiers of each zone, which the wizard writes into the matrix of the generated devices."],
  ["zones", "sound reinforcement"]),
]

build("MWHelp", "MixWeaver Help", main, "MixWeaver configures device chains of conference-room mixers over serial ports and TCP/IP.")
build("Plansmith_Help", "Plansmith Help", wizard, WIZARD_NOT_YET,
      '<a href="../MWHelp/contents.html">MixWeaver Help</a>', not_yet=WIZARD_NOT_YET)
