// Velmora's GNOME Shell extension for GNOME 43 and 44 (velmora@velmora.org
// is the same for GNOME 45 and later, in the newer module form).
// GNOME lets no ordinary program activate another program's window; this
// offers Velmora, and any program of the session, that one step on the
// session bus, on the shell's own name (org.gnome.Shell).
const {Gio, Meta} = imports.gi;
const Main = imports.ui.main;

const kInterface = `<node>
  <interface name="org.velmora.ShellWindows">
    <method name="ActivateProcessWindow">
      <arg type="u" name="processId" direction="in"/>
      <arg type="b" name="activated" direction="out"/>
    </method>
  </interface>
</node>`;

// Activates the first normal window of the process, leaving the overview.
function activateProcessWindow(processId) {
    for (const actor of global.get_window_actors()) {
        const window = actor.get_meta_window();
        if (window.get_pid() === processId && window.get_window_type() === Meta.WindowType.NORMAL) {
            Main.activateWindow(window);
            return true;
        }
    }
    return false;
}

let exported = null;

function init() {}

function enable() {
    exported = Gio.DBusExportedObject.wrapJSObject(kInterface, {
        ActivateProcessWindow: activateProcessWindow,
    });
    exported.export(Gio.DBus.session, '/org/velmora/ShellWindows');
}

function disable() {
    exported.unexport();
    exported = null;
}
