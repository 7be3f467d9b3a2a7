// For Velmora's tests on headless GNOME Shell: the shell's own view of the
// pointer and of the focused window, on the session bus.
const {Gio} = imports.gi;

const kInterface = `<node>
  <interface name="org.velmora.TestProbe">
    <method name="PointerPlace">
      <arg type="i" name="x" direction="out"/>
      <arg type="i" name="y" direction="out"/>
    </method>
    <method name="FocusedProcess">
      <arg type="u" name="processId" direction="out"/>
    </method>
  </interface>
</node>`;

let exported = null;

function init() {}

function enable() {
    exported = Gio.DBusExportedObject.wrapJSObject(kInterface, {
        PointerPlace() {
            const [x, y] = global.get_pointer();
            return [x, y];
        },
        FocusedProcess() {
            const window = global.display.get_focus_window();
            return window ? window.get_pid() : 0;
        },
    });
    exported.export(Gio.DBus.session, '/org/velmora/TestProbe');
}

function disable() {
    exported.unexport();
    exported = null;
}
