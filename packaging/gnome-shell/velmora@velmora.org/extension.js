// Velmora's GNOME Shell extension (GNOME 45 and later; the one for 43 and
// 44 is velmora-legacy@velmora.org, the same in the older module form).
// GNOME lets no ordinary program activate another program's window; this
// offers Velmora, and any program of the session, that one step on the
// session bus, on the shell's own name (org.gnome.Shell).
import Gio from 'gi://Gio';
import Meta from 'gi://Meta';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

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

export default class VelmoraExtension extends Extension {
    enable() {
        this._exported = Gio.DBusExportedObject.wrapJSObject(kInterface, {
            ActivateProcessWindow: activateProcessWindow,
        });
        this._exported.export(Gio.DBus.session, '/org/velmora/ShellWindows');
    }

    disable() {
        this._exported.unexport();
        this._exported = null;
    }
}
