#!/usr/bin/env python3
# Writes the help pages of data/help: the topics below, a contents page, an index and a search page per help
# set. Edit the topics here and run it again (scripts/make-help-pages.py data/help), so that the index and the
# search page stay in step with the pages.
import html, json, os, re, sys

USAGE = """usage: scripts/make-help-pages.py FOLDER
Writes the help pages (the topics, a contents page, an index and a search page per help set) into FOLDER,
data/help in the tree.
"""
if any(a in ("-h", "--help") for a in sys.argv[1:]):
    sys.stdout.write(USAGE)
    sys.exit(0)
if len(sys.argv) != 2 or sys.argv[1].startswith("-"):
    sys.stderr.write(USAGE)
    sys.exit(2)
root = sys.argv[1]

STYLE = """body{font-family:sans-serif;max-width:46em;margin:2em auto;padding:0 1em;line-height:1.45;color:#222}
h1{font-size:1.5em;border-bottom:1px solid #ccc;padding-bottom:.2em}div.nav{font-size:.9em;margin-bottom:1.5em}
div.nav a{margin-right:1em}li{margin:.3em 0}.hit{margin:.6em 0}.hit p{margin:.1em 0;color:#555}"""

def page(title, nav, body):
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%s</title>\n"
            "<style>%s</style>\n</head>\n<body>\n<div class=\"nav\">%s</div>\n<h1>%s</h1>\n%s\n</body>\n</html>\n"
            % (html.escape(title), STYLE, nav, html.escape(title), body))

def build(folder, book, topics, contents_intro, extra_nav=""):
    os.makedirs(os.path.join(root, folder), exist_ok=True)
    nav = '<a href="contents.html">Contents</a><a href="index.html">Index</a><a href="search.html">Search</a>' + extra_nav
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
  "At start-up the start-up wizard offers to run an autoscan, to design a project with Plansmith, the project wizard, or to open a project. It can be switched off; then an autoscan runs at start-up when the preferences ask for it.",
  "On the command line, <b>-IP host:port</b> connects to a device over TCP/IP and scans it, a file ending <b>.mwp</b> opens that project, and a Plansmith template ending <b>.pmt</b> opens Plansmith on that design.",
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
  "Knobs and faders change a setting while they move; the value is sent to an online device as it changes. A number typed into the box of a knob or fader is taken with Enter or when the box is left. The Diagnostics page shows the input and output levels while the chain is online.",
  "The DQ3612 and DQ310 have pages of their own (Options, Setup and Presets; Options and Dialer). A chain's Bus AutoMixer shows the automixer of every microphone input of its DQ57xx devices in one grid; the chain's Bus IR Remote (New Device in the chain's menu) edits the infrared-remote macros 180 to 255 of every device on a picture of the remote. The IR remote is not kept in the project file."],
  ["property page", "matrix", "presets", "macros", "filters", "logic", "meters"]),
 ("preferences.html", "Preferences and serial ports", [
  "The Preferences dialog (File, Preferences) sets the serial ports that take part in autoscan and their line settings (a port's Settings: speed, flow control, modem), the TCP/IP time-out and phone book, the transfer settings, the warnings and options, the country and the firmware upload speed.",
  "On this system a port number is a device file: the [Ports] section of MixWeaver.ini maps it (for example COM7=/dev/ttyUSB0); without an entry port n is /dev/ttyS(n-1). The settings are kept in MixWeaver.ini in the MixWeaver folder of your configuration folder (~/.config); the RS-232 passwords are stored encrypted."],
  ["preferences", "serial port", "COM port", "baud rate", "modem", "country", "password", "settings file"]),
 ("phonebook.html", "TCP/IP phone book", [
  "The phone book keeps the TCP/IP hosts at which devices can be reached: a name, a host name or address and a port (new entries use 10001). Checked entries take part in autoscan and settings transfer.",
  "Edit it with Edit TCP/IP Phonebook in the preferences: add an entry, change its name, host and port, tick it for autoscan, sort by a column and save. Console opens the console of the selected host.",
  "It is kept in the file mwphonbk.xml in the MixWeaver folder of your application-data folder (~/.local/share). A file that cannot be read is shown with its reason and left as it is."],
  ["phone book", "TCP/IP", "host", "port", "mwphonbk.xml"]),
 ("consoles.html", "Consoles", [
  "The serial data console and the TCP/IP console show the lines exchanged with the devices on one port or connection: received lines in red, sent lines in blue, other lines in black. Open one with Console in a device chain's menu, on the chain's page, in the preferences or in the autoscan window.",
  "Type a device line and press Enter to send it; Up and Down walk the last ten lines. On a serial port a backslash and a number send the character of that code (\\063 is a question mark) and two backslashes send one. Ping All asks every device on the line to answer; Clear empties the log. The Online lamp opens and closes the port.",
  "The Properties tab opens and closes the port and changes a serial port's number, speed, flow control and RTS. While a console holds a port, no other program can open it.",
  "Each device line is the device address, the command word, the channel and the parameter, followed by a carriage return."],
  ["console", "terminal", "commands"]),
 ("firmware.html", "Updating firmware", [
  "Open the serial data console of the device's port and go online. When a device answers, Update Firmware becomes available: choose the firmware file (.dqb) and the kind of update (Standard, or Thorough, which also reinitialises the device and sends its settings back). The speed of the upload is set in the preferences.",
  "The console program dqprog uploads a firmware file (.dqb) into a device over a serial port from the command line."],
  ["firmware", "update", "dqb", "dqprog"]),
 ("reports.html", "Reports and drawings", [
  "Projects, device chains and every device print as reports: File, Print Preview shows the pages (with Export PDF to write them to a file), File, Print prints them, and Report in the Project menu and the tree's menus opens the report of the selected document. A project's report holds its chains' and devices' pages.",
  "For a DQ57xx device the drawings page fills the system diagram and the matrix into DXF drawings made from the templates beside the program."],
  ["report", "print", "PDF", "DXF", "drawing"]),
 ("wizard.html", "Project wizard", [
  "The project wizard (Plansmith) designs a whole project from a description of the room and generates its devices, settings, macros and presets. It has a help of its own: see the <a href=\"../Plansmith_Help/contents.html\">Plansmith help</a>."],
  ["wizard", "Plansmith", "template"]),
]

wizard = [
 ("introduction.html", "Welcome to Plansmith", [
  "Plansmith designs a project from a description of the room. On the following pages you list the room's inputs and outputs, decide whether to use sound-reinforcement zones, choose the devices and connect the signals to device channels. Finish makes the project with its devices, settings, macros and presets and shows it in the main window.",
  "Back and Next walk the pages; Next says what is missing before it moves on. Open and Save (Ctrl+O, Ctrl+S) open and save the design as a template (.pmt) on any page; Help (F1) shows the page's help. Cancel asks before it drops a design."],
  ["wizard", "template", "pages", "open", "save"]),
 ("inputs.html", "Select Inputs", [
  "Choose a category and a type, give a name and a quantity, and click Add Input. Several inputs of one type are numbered; a stereo type adds a left and a right channel, and a codec or telephone also adds its return on the outputs.",
  "The list groups the inputs by type. Rename an input in place (F2, or Rename); Delete removes an input or a whole group, with its partner, its return, its place in a zone and its channel."],
  ["inputs", "microphone", "stereo", "rename", "delete"]),
 ("outputs.html", "Select Outputs", [
  "Choose a category and a type, give a name and a quantity, and click Add Output. Several outputs of one type are numbered; a stereo type adds a left and a right channel.",
  "Rename an output in place (F2, or Rename); Delete removes an output or a whole group with everything linked to it. Only external mono amplifiers can serve a sound-reinforcement zone."],
  ["outputs", "amplifier", "loudspeaker"]),
 ("usezones.html", "Use Sound Reinforcement Zones?", [
  "Would you like to use sound reinforcement zones? With zones the wizard adds the pages Create Zones, Set Zone Gains and Select Reports; without them it goes on to Select Devices."],
  ["zones"]),
 ("setzones.html", "Create Zones", [
  "Automatically Define makes one zone for each external mono amplifier and shares the wired microphones out among the zones.",
  "Manually Define lets you change them. New Zone adds a zone; Rename Zone (or F2) and Delete Zone change it. Select a microphone or an amplifier in the trees on the left and a zone, then click Add To Zone; Remove From Zone, Remove All Mics and Remove All Amps take them out again. Microphones and amplifiers can also be dragged: into a zone, from one zone to another, onto another zone's amplifier to exchange the two, or back to the trees on the left.",
  "A project holds at most 16 zones with microphones and 16 zones with an amplifier; the counts of unused zones are shown under the zones."],
  ["zones", "create zones", "drag and drop", "rename zone"]),
 ("zonegains.html", "Set Zone Gains", [
  "The matrix has a row for every zone with microphones and a column for every zone with an amplifier. Each crosspoint is the gain with which the microphones of the row's zone are heard in the loudspeakers of the column's zone; a zone's own crosspoint is not used.",
  "Click a crosspoint, or drag over several, then set the gain with the fader or type it into the box under the fader and press Enter. Mute them with the Mute button or a right click. Type a new name into a row caption to rename that zone. The gains and mutes become matrix and expansion-bus crosspoints of the generated devices."],
  ["zone gains", "matrix", "mute", "crosspoint"]),
 ("devices.html", "Select Devices", [
  "Automatically chooses the devices for the inputs and outputs of the design, by cost or by rack space. By hand, choose a model and a quantity and click Add Device, select a device to give it its device ID, and delete devices or a whole group.",
  "The unused channels are shown under the list; a number shown in red says how many channels are still missing."],
  ["devices", "device ID", "cost", "rack space"]),
 ("devices-zones.html", "Select Devices (with zones)", [
  "Automatically chooses the devices for the inputs, outputs and zones of the design, by cost or by rack space. By hand, choose a model and a quantity and click Add Device, and give each device its ID. The devices of a zone design are linked by the expansion bus."],
  ["devices", "zones"]),
 ("connect.html", "Connect Inputs and Outputs", [
  "Automatically connects every signal to a device channel. By hand, select a signal and a channel, a channel folder or a device and click Connect, or drag the signal there; drag a channel back to the signal trees to disconnect it, or onto another channel to move it. Next asks before it leaves signals unconnected.",
  "The Finish page shows the design summary, which Save Summary writes to a text file."],
  ["connect", "mapping", "channels", "summary", "drag and drop"]),
 ("connect-zones.html", "Connect Inputs and Outputs (with zones)", [
  "Automatically connects every signal, keeping the microphones and amplifiers of a zone on the devices that serve the zone. By hand, connect signals with the buttons or by dragging them onto device channels."],
  ["connect", "zones"]),
 ("reports.html", "Select Reports", [
  "Select reports to generate for zone matrix and routing verification. Finish writes them as spreadsheet files: the zone gain matrix (by default zones-rpt.xls) and the trace of each amplifier back to its sources with the gain at each stage (routing-rpt.xls). Type a file name or use Browse."],
  ["reports", "spreadsheet", "routing"]),
 ("finish.html", "Finish", [
  "Confirm your selections and click Finish. Plansmith offers to save the design as a template, then makes the project: one offline device chain with a labelled and routed device for each designed device. The main window shows the new project; Send to Device uploads it when the devices are connected."],
  ["finish", "generate project"]),
 ("finish-zones.html", "Finish (with zones)", [
  "Confirm your selections and click Finish. The generated devices route each zone's microphones over the expansion bus to the other zones' amplifiers with the gains of Set Zone Gains, and the selected reports are written."],
  ["finish", "zones"]),
 ("about-zones.html", "About sound-reinforcement zones", [
  "A sound-reinforcement zone groups the microphones of one part of the room with the amplifier whose loudspeakers cover it. A talker's microphone is heard in the loudspeakers of the other zones, not in its own, so that the room hears the talker without feedback. Zones are made on the Create Zones page; on the Set Zone Gains page you give the gain from each zone's microphones to each other zone's amplifier, which the wizard writes into the matrix of the generated devices."],
  ["zones", "sound reinforcement"]),
]

build("MWHelp", "MixWeaver Help", main, "MixWeaver configures device chains of conference-room mixers over serial ports and TCP/IP.")
build("Plansmith_Help", "Plansmith Help", wizard,
      "Plansmith, the project wizard, designs a whole project from a description of the room.",
      '<a href="../MWHelp/contents.html">MixWeaver Help</a>')
