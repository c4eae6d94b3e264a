"""How the tree's Python scripts answer a command line that asks for their usage or holds an option they do
not know, before they do anything: --help or -h prints the usage on standard output and ends with 0; any
other argument that begins with "-", or a wrong count of arguments, prints the usage on standard error and
ends with 2. The usage is the script's docstring from its "Usage:" line on."""

import sys


def answer_usage(doc, arguments, counts):
    """Ends the script when the arguments (sys.argv[1:]) ask for the usage or cannot be taken; counts: the
    numbers of arguments it takes."""
    usage = doc[doc.index("Usage:"):]
    if any(a in ("-h", "--help") for a in arguments):
        sys.stdout.write(usage)
        sys.exit(0)
    unknown = [a for a in arguments if a.startswith("-") and a != "-"]
    if unknown or len(arguments) not in counts:
        if unknown:
            sys.stderr.write("unknown option %s\n" % unknown[0])
        sys.stderr.write(usage)
        sys.exit(2)
