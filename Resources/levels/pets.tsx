<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="pets" tilewidth="90" tileheight="90" tilecount="24" columns="6">
 <image source="pets.png" width="540" height="360"/>
 <tile id="0">
  <properties>
   <property name="meaning" value="gid 1: pet 1 (blue)"/>
  </properties>
 </tile>
 <tile id="1">
  <properties>
   <property name="meaning" value="gid 2: pet 2 (orange)"/>
  </properties>
 </tile>
 <tile id="2">
  <properties>
   <property name="meaning" value="gid 3: pet 3 (red)"/>
  </properties>
 </tile>
 <tile id="3">
  <properties>
   <property name="meaning" value="gid 4: pet 4 (yellow)"/>
  </properties>
 </tile>
 <tile id="4">
  <properties>
   <property name="meaning" value="gid 5: pet 5 (white)"/>
  </properties>
 </tile>
 <tile id="5">
  <properties>
   <property name="meaning" value="gid 6: not part of the board"/>
  </properties>
 </tile>
 <tile id="6">
  <properties>
   <property name="meaning" value="gid 7: stone block: board, never a pet"/>
  </properties>
 </tile>
 <tile id="7">
  <properties>
   <property name="meaning" value="gid 8: gold chain"/>
  </properties>
 </tile>
 <tile id="8">
  <properties>
   <property name="meaning" value="gid 9: silver chain"/>
  </properties>
 </tile>
 <tile id="9">
  <properties>
   <property name="meaning" value="gid 10: mud"/>
  </properties>
 </tile>
 <tile id="10">
  <properties>
   <property name="meaning" value="gid 11: fence on the bottom edge, strength 2"/>
  </properties>
 </tile>
 <tile id="11">
  <properties>
   <property name="meaning" value="gid 12: fence on the bottom edge, strength 1"/>
  </properties>
 </tile>
 <tile id="12">
  <properties>
   <property name="meaning" value="gid 13: fence on the right edge, strength 2"/>
  </properties>
 </tile>
 <tile id="13">
  <properties>
   <property name="meaning" value="gid 14: fence on the right edge, strength 1"/>
  </properties>
 </tile>
 <tile id="14">
  <properties>
   <property name="meaning" value="gid 15: unbreakable fence on the bottom edge"/>
  </properties>
 </tile>
 <tile id="15">
  <properties>
   <property name="meaning" value="gid 16: unbreakable fence on the right edge"/>
  </properties>
 </tile>
 <tile id="16">
  <properties>
   <property name="meaning" value="gid 17: stumps"/>
  </properties>
 </tile>
 <tile id="17">
  <properties>
   <property name="meaning" value="gid 18: flower"/>
  </properties>
 </tile>
 <tile id="18">
  <properties>
   <property name="meaning" value="gid 19: starts empty"/>
  </properties>
 </tile>
 <tile id="19">
  <properties>
   <property name="meaning" value="gid 20: unused"/>
  </properties>
 </tile>
 <tile id="20">
  <properties>
   <property name="meaning" value="gid 21: row bomb"/>
  </properties>
 </tile>
 <tile id="21">
  <properties>
   <property name="meaning" value="gid 22: column bomb"/>
  </properties>
 </tile>
 <tile id="22">
  <properties>
   <property name="meaning" value="gid 23: surrounding bomb"/>
  </properties>
 </tile>
 <tile id="23">
  <properties>
   <property name="meaning" value="gid 24: unset bomb"/>
  </properties>
 </tile>
</tileset>
