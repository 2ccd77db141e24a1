count = 0;
name = "item" + count;
for (i = 1; i <= 3; i++) { name = name + chr(64 + i); count += i; }
if (count > 5 && substring(name, 1, 4) == "item") { _root.total = count * 2; }
_parent.hits = _parent.hits + 1;
if (_root._xmouse >= 10 || !(length(name) < 3)) { setProperty("/clip", _alpha, 50); }
x = y = -1.25; z = x++ <= --y ? "low" : "high";
gotoAndStop("/:_page1");
