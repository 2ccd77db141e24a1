function pick(n:Number):String { switch (n) { case 1: return "a"; case 2: case 3: break; default: return "z"; } return "b"; }
var o:Object = {a: 1, b: 2};
for (var k:String in o) { if (k == "a") continue; trace(k); }
for (i = 0, j = 9; i < j; i++, j--) { }
try { throw new Error("x"); } catch (e:Error) { trace(e.message); } finally { trace(pick(2)); }
if (i == 1) trace(1); else if (i == 2) trace(2); else trace(3);
