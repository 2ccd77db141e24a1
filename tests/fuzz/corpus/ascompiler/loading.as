if (_framesloaded>=_totalframes){gotoAndPlay(5);} 		_loadper = Math.round ((_framesloaded/_totalframes)*100); 		_root._progitem._xscale=_loadper;	;
