unit Shapes;
interface
uses SysUtils, Classes;
const MaxSides = 8; {$I extra.inc}
type
  TKind = (kCircle, kSquare);
  TShape = class(TObject)
  private
    FSides, FSize: Integer;
  public
    constructor Create(ASides: Integer);
    function Area: Double; virtual;
    property Sides: Integer read FSides;
  end;
  TPoint = record X, Y: Integer; end;
  EShape = class(Exception);
var Count: Integer;
function Scale(A: Integer): Integer; overload;
function Scale(A: Double): Double; overload;
resourcestring SBad = 'bad';
implementation
constructor TShape.Create(ASides: Integer);
begin FSides := ASides; end;
function Scale(A: Integer): Integer;
  function Twice(B: Integer): Integer;
  begin Result := B * 2; end;
var
  Tmp: Integer;
begin
  Tmp := Twice(A); Result := Tmp;
end;
procedure Unfinished(X: Integer
var { not closed
