// The preview player. It reads previewinfo.txt from its own folder (URL-encoded: movie_path,
// w, h, bgcol, scale, loop), shows the movie named there at w x h scaled by scale percent on
// its background colour, centred over the bar when narrower than it, and runs a control bar
// under it made of the pictures in images/:
// back.jpg stretched across, the buttons head, prev, play, stop, next and tail in four looks
// (plain, _h under the mouse, _p pressed, _d disabled) and cursor.jpg marking the frame.
// When the movie and every picture have arrived it traces "quillo player: ready".

Stage.scaleMode = "noScale";
Stage.align = "TL";

var player = this;
var kBarHeight = 47;
var kNames = ["head", "prev", "play", "stop", "next", "tail"];
var kWidths = [32, 31, 32, 31, 31, 31];
var kLooks = ["", "_h", "_p", "_d"];

var movie = null;        // the loaded movie's clip, once it has arrived
var playing = true;
var looping = true;
var buttons = [];
var waiting = 1;         // the movie, then one for each picture asked for
var trackX = 0;
var trackWidth = 0;
var cursor = null;

// The movie's scripts test the pointer against its shapes with hitTest(_root._xmouse,
// _root._ymouse, true): a point of their own stage, which is the movie's root here (it keeps
// _lockroot), while hitTest takes the player's stage, where the movie stands centred and scaled.
// A point tested by a clip of the movie is taken from the movie's root to the player's stage
// first, so that the movie acts where it is drawn; the player's own clips test as ever.
MovieClip.prototype.stageHitTest = MovieClip.prototype.hitTest;
MovieClip.prototype.hitTest = function (x, y, shapeFlag) {
    if (y == null)
        return this.stageHitTest(x);
    if (player.movie == null || !player.InMovie(this))
        return this.stageHitTest(x, y, shapeFlag);
    var point = new Object();
    point.x = x;
    point.y = y;
    player.movie.localToGlobal(point);
    return this.stageHitTest(point.x, point.y, shapeFlag);
};

function InMovie(clip) {
    for (var c = clip; c != null; c = c._parent)
        if (c == movie)
            return true;
    return false;
}

var loader = new MovieClipLoader();
var arrivals = new Object();
arrivals.onLoadInit = function (target) {
    if (target == player.holder.movie) {
        target._lockroot = true;
        player.movie = target;
    }
    player.Arrived();
};
arrivals.onLoadError = function (target) {
    player.Arrived();
};
loader.addListener(arrivals);

function Arrived() {
    waiting = waiting - 1;
    if (waiting == 0)
        trace("quillo player: ready");
}

function Picture(clip, file) {
    waiting = waiting + 1;
    loader.loadClip("images/" + file, clip);
}

function Box(clip, x, y, w, h, rgb) {
    clip.beginFill(rgb, 100);
    clip.moveTo(x, y);
    clip.lineTo(x + w, y);
    clip.lineTo(x + w, y + h);
    clip.lineTo(x, y + h);
    clip.lineTo(x, y);
    clip.endFill();
}

// The stored colour holds red in its lowest byte; the drawing calls want red highest.
function RgbOf(packed) {
    return ((packed & 255) << 16) | (packed & 65280) | ((packed >> 16) & 255);
}

function Start(settings) {
    var scale = Number(settings.scale);
    if (isNaN(scale) || scale <= 0)
        scale = 100;
    var w = Math.floor(Number(settings.w) * scale / 100);
    var h = Math.floor(Number(settings.h) * scale / 100);
    if (isNaN(w) || w < 0)
        w = 0;
    if (isNaN(h) || h < 0)
        h = 0;
    looping = settings.loop != "0";

    // A movie narrower than the bar (at least 480 wide) stands in its middle.
    var barWidth = Math.max(w, 480);
    var left = Math.floor((barWidth - w) / 2);
    var back = player.createEmptyMovieClip("stageBack", 1);
    Box(back, left, 0, w, h, RgbOf(Number(settings.bgcol)));
    // The movie loads into a clip inside a holder: the holder keeps its scale and its mask
    // (the window of w x h) whatever the loading does to the clip inside.
    var holder = player.createEmptyMovieClip("holder", 2);
    holder._x = left;
    holder._xscale = scale;
    holder._yscale = scale;
    var window = player.createEmptyMovieClip("holderMask", 3);
    Box(window, left, 0, w, h, 0);
    holder.setMask(window);
    loader.loadClip(settings.movie_path, holder.createEmptyMovieClip("movie", 1));

    BuildBar(h, barWidth);
}

function BuildBar(top, width) {
    var bar = player.createEmptyMovieClip("bar", 10);
    bar._y = top;
    var back = bar.createEmptyMovieClip("back", 1);
    back._xscale = width * 100 / 2;
    back._yscale = kBarHeight * 100 / 48;
    Picture(back, "back.jpg");

    var x = 6;
    for (var i = 0; i < kNames.length; i++) {
        var button = bar.createEmptyMovieClip(kNames[i], 2 + i);
        button._x = x;
        button._y = 7;
        for (var k = 0; k < kLooks.length; k++) {
            var look = button.createEmptyMovieClip("look" + k, 1 + k);
            look._visible = k == 0;
            Picture(look, kNames[i] + kLooks[k] + ".jpg");
        }
        button.action = kNames[i];
        button.over = false;
        button.pressed = false;
        button.onRollOver = function () { this.over = true; player.ShowButton(this); };
        button.onRollOut = function () { this.over = false; this.pressed = false; player.ShowButton(this); };
        button.onDragOut = button.onRollOut;
        button.onPress = function () { this.pressed = true; player.ShowButton(this); };
        button.onRelease = function () { this.pressed = false; player.ShowButton(this); player.Do(this.action); };
        button.onReleaseOutside = button.onRollOut;
        buttons.push(button);
        x = x + kWidths[i];
    }

    trackX = x + 14;
    trackWidth = width - trackX - 14;
    var track = bar.createEmptyMovieClip("track", 20);
    Box(track, trackX, 22, Math.max(trackWidth, 10), 3, 0x202020);
    cursor = bar.createEmptyMovieClip("cursor", 21);
    cursor._x = trackX;
    cursor._y = 12;
    Picture(cursor, "cursor.jpg");

    player.onEnterFrame = function () { player.Update(); };
    Update();
}

function Do(action) {
    if (movie == null)
        return;
    if (action == "play") {
        movie.play();
        playing = true;
        return;
    }
    playing = false;
    if (action == "stop")
        movie.stop();
    else if (action == "head")
        movie.gotoAndStop(1);
    else if (action == "prev")
        movie.prevFrame();
    else if (action == "next")
        movie.nextFrame();
    else if (action == "tail")
        movie.gotoAndStop(movie._totalframes);
}

function Enabled(action) {
    if (movie == null)
        return false;
    var frame = movie._currentframe;
    var last = movie._totalframes;
    if (action == "head" || action == "prev")
        return frame > 1;
    if (action == "next" || action == "tail")
        return frame < last;
    if (action == "play")
        return !playing;
    return playing;
}

function ShowButton(button) {
    var look = 0;
    if (!button.enabled)
        look = 3;
    else if (button.pressed)
        look = 2;
    else if (button.over)
        look = 1;
    for (var k = 0; k < kLooks.length; k++)
        button["look" + k]._visible = k == look;
}

function Update() {
    if (movie != null && playing && !looping && movie._currentframe >= movie._totalframes) {
        movie.stop();
        playing = false;
    }
    for (var i = 0; i < buttons.length; i++) {
        var enabled = Enabled(buttons[i].action);
        if (buttons[i].enabled != enabled) {
            buttons[i].enabled = enabled;
            buttons[i].over = false;
            buttons[i].pressed = false;
        }
        ShowButton(buttons[i]);
    }
    if (movie != null && movie._totalframes > 1)
        cursor._x = trackX + (movie._currentframe - 1) * (trackWidth - 10) / (movie._totalframes - 1);
}

var settings = new LoadVars();
settings.onLoad = function (ok) {
    if (ok)
        player.Start(this);
};
settings.load("previewinfo.txt");
