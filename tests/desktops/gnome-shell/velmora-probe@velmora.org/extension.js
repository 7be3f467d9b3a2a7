// For Velmora's tests on headless GNOME Shell: the shell's own view of the
// pointer, every place it took, and the focused window, on the session bus.
const {Gio, Meta} = imports.gi;

const kInterface = `<node>
  <interface name="org.velmora.TestProbe">
    <method name="PointerPlace">
      <arg type="i" name="x" direction="out"/>
      <arg type="i" name="y" direction="out"/>
    </method>
    <method name="TakePointerPath">
      <arg type="a(ii)" name="places" direction="out"/>
    </method>
    <method name="FocusedProcess">
      <arg type="u" name="processId" direction="out"/>
    </method>
  </interface>
</node>`;

let exported = null;
let tracker = null;
let watch = 0;
let path = [];

function init() {}

function enable() {
    tracker = Meta.CursorTracker.get_for_display(global.display);
    watch = tracker.connect('position-invalidated', () => {
        const [x, y] = global.get_pointer();
        const last = path[path.length - 1];
        if (!last || last[0] !== x || last[1] !== y) {
            path.push([x, y]);
        }
    });
    exported = Gio.DBusExportedObject.wrapJSObject(kInterface, {
        PointerPlace() {
            const [x, y] = global.get_pointer();
            return [x, y];
        },
        // The places since the last call, each once.
        TakePointerPath() {
            const taken = path;
            path = [];
            return taken;
        },
        FocusedProcess() {
            const window = global.display.get_focus_window();
            return window ? window.get_pid() : 0;
        },
    });
    exported.export(Gio.DBus.session, '/org/velmora/TestProbe');
}

function disable() {
    tracker.disconnect(watch);
    exported.unexport();
    exported = null;
    path = [];
}
